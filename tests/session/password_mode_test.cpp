// Password mode: outside the NT family with the password flag set, the saver
// asks for the password before it ends, and goes on when it is refused. (The
// top-most switch itself is the window manager's and is tested with one in
// the desktop tests.) The platform family, the flag and the
// password dialog's answer come through the test seam.
#include <chrono>
#include <fstream>

#include "session_fixture.h"

namespace session_test {
namespace {

class PasswordMode : public SessionTest {
protected:
    // The environment of a run on the given platform family, with the
    // password dialog answering as given and, unless told otherwise, the
    // password flag set.
    std::vector<std::string> machine(int platform_id, const std::string& answer, bool flag_set = true) {
        std::vector<std::string> environment = {"PELANDRA_TEST_PLATFORM_ID=" + std::to_string(platform_id),
                                                "PELANDRA_TEST_PASSWORD=" + answer, "PELANDRA_TEST_ONLINE=0"};
        if (flag_set) {
            std::string registry = folder().file("registry.txt");
            desktop::write_file(registry, "0x80000001\tControl Panel\\Desktop\tScreenSaveUsePassword\tsz\t1\n");
            environment.push_back("PELANDRA_TEST_REGISTRY=" + registry);
        }
        return environment;
    }
};

TEST_F(PasswordMode, AGivenPasswordEndsTheSession) {
    unsigned long window = start_session(machine(1, "accept"));
    ASSERT_NE(window, 0u);
    xdo({"key", "a"});
    EXPECT_EQ(exit_status(), 0);
    EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1");
}

TEST_F(PasswordMode, ARefusedPasswordLetsTheSessionGoOn) {
    folder().write_settings("[settings]\nscHeartAmt=20\n\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n");
    unsigned long window = start_session(machine(1, "refuse"));
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x().connected());
    for (const std::vector<std::string>& input : {std::vector<std::string>{"key", "a"}, {"click", "1"}}) {
        xdo(input);
        EXPECT_TRUE(frames_shown()) << input[0] << " ended the session though the password was refused";
        EXPECT_TRUE(program().running()) << input[0] << " ended the session though the password was refused";
        EXPECT_TRUE(x().geometry(window).mapped);
        EXPECT_TRUE(x().pointer_invisible()) << "the cursor came back";
    }
    // The animation goes on: the hearts keep rising, so the picture changes.
    auto first = x().read_pixels(window, 0, 0, 800, 600);
    auto later = first;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         later == first && std::chrono::steady_clock::now() < deadline;) {
        frames_shown(1);
        later = x().read_pixels(window, 0, 0, 800, 600);
    }
    ASSERT_EQ(first.size(), later.size());
    EXPECT_NE(first, later);
    EXPECT_EQ(setting(folder().settings(), "appcurrent"), "0") << "a refused end was counted";
}

TEST_F(PasswordMode, TheNtFamilyNeverAsks) {
    // The answer would refuse, but on the NT family nobody asks.
    unsigned long window = start_session(machine(2, "refuse"));
    ASSERT_NE(window, 0u);
    xdo({"key", "a"});
    EXPECT_EQ(exit_status(), 0);
}

TEST_F(PasswordMode, NoFlagNoPassword) {
    ASSERT_NE(start_session(machine(1, "refuse", false)), 0u);
    xdo({"key", "a"});
    EXPECT_EQ(exit_status(), 0);
}

}  // namespace
}  // namespace session_test
