// The shipped saver carries no test seam: the environment that lets a test
// refuse the password and keep a session going does nothing to it.
#include <filesystem>
#include <string>

#include "session_fixture.h"

namespace session_test {
namespace {

namespace fs = std::filesystem;

class ReleaseProgram : public SessionTest {
protected:
    // The environment that, for a program built for the tests, asks for a
    // password on key and click and refuses it.
    std::vector<std::string> refusing_machine() {
        std::string registry = folder().file("registry.txt");
        desktop::write_file(registry, "0x80000001\tControl Panel\\Desktop\tScreenSaveUsePassword\tsz\t1\n");
        return {"PELANDRA_TEST_PLATFORM_ID=1", "PELANDRA_TEST_PASSWORD=refuse", "PELANDRA_TEST_ONLINE=0",
                "PELANDRA_TEST_REGISTRY=" + registry, "PELANDRA_TEST_TICK_OFFSET=4294960000"};
    }
};

TEST_F(ReleaseProgram, ASessionEndsOnAKeyWhateverTheSeamsEnvironmentSays) {
    fs::copy_file(desktop::release_program_folder() / "pelandra", folder().file("pelandra"),
                  fs::copy_options::overwrite_existing);
    ASSERT_NE(start_session(refusing_machine()), 0u);
    xdo({"key", "a"});
    EXPECT_EQ(exit_status(), 0) << "the release saver took the test seam's refusal";
    EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1");
}

// The names of the seam's variables appear in a program that reads them; the
// check is shown able to fail on the programs built for the tests.
TEST(ReleasePrograms, NameNoTestSeamVariable) {
    for (const char* program : {"pelandra", "pelandrasend"}) {
        std::string release = desktop::read_file(desktop::release_program_folder() / program);
        ASSERT_FALSE(release.empty()) << program;
        EXPECT_EQ(release.find("PELANDRA_TEST_"), std::string::npos) << "the release " << program << " reads a seam";
    }
    std::string for_tests = desktop::read_file(desktop::build_program_folder() / "pelandra");
    EXPECT_NE(for_tests.find("PELANDRA_TEST_PASSWORD"), std::string::npos);
}

}  // namespace
}  // namespace session_test
