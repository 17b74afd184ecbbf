// Special files in place of the pictures or the settings file: a named pipe
// (whose opening would wait for a writer) or a link to /dev/zero (which never
// ends). The session must come to the missing-files message at once, as for a
// missing file, and end normally once it is answered. The fixture ends a
// saver that hangs, so such a fault fails the case instead of the suite.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "session_fixture.h"

namespace session_test {
namespace {

namespace fs = std::filesystem;

enum class Kind { NamedPipe, ZeroDevice };

// A zero device of the test's own (the system's /dev/zero is not a test's to
// risk): a link to it stands in for a link to /dev/zero. False where device
// nodes cannot be made.
bool make_zero_device(const fs::path& node) { return mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; }

void make_special(const std::string& path, Kind kind, const fs::path& zero_device) {
    std::error_code ignored;
    fs::remove(path, ignored);
    if (kind == Kind::NamedPipe) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    } else {
        ASSERT_EQ(symlink(zero_device.c_str(), path.c_str()), 0) << path;
    }
}

// Where the special file is put.
enum class Place { Asset, ProgramSettings, UserSettings, ProgramSettingsOfReadOnlyFolder };

struct SpecialCase {
    const char* name;
    Place place;
    const char* asset;  // for Place::Asset
    Kind kind;
};

class SpecialFile : public SessionTest, public ::testing::WithParamInterface<SpecialCase> {
protected:
    void TearDown() override { chmod(folder().path().c_str(), 0755); }
};

TEST_P(SpecialFile, GivesTheMissingFilesMessageAtOnce) {
    const SpecialCase& c = GetParam();
    // The saver finds its own settings folder under HOME, the test's work folder.
    const fs::path user_settings = work() / ".config" / "pelandra" / "pelandra.ini";
    const fs::path zero_device = work() / "zero";
    if (c.kind == Kind::ZeroDevice && !make_zero_device(zero_device)) GTEST_SKIP() << "no device nodes here";
    switch (c.place) {
        case Place::Asset: make_special(folder().asset(c.asset), c.kind, zero_device); break;
        case Place::ProgramSettings: make_special(folder().file("pelandra.ini"), c.kind, zero_device); break;
        case Place::UserSettings:
            // A program folder that cannot be written sends the settings to
            // the user's own file.
            fs::create_directories(user_settings.parent_path());
            make_special(user_settings.string(), c.kind, zero_device);
            ASSERT_EQ(chmod(folder().path().c_str(), 0555), 0);
            break;
        case Place::ProgramSettingsOfReadOnlyFolder:
            // The user's own file would be copied from this one.
            make_special(folder().file("pelandra.ini"), c.kind, zero_device);
            ASSERT_EQ(chmod(folder().path().c_str(), 0555), 0);
            break;
    }
    start();
    // A broken picture gives the message; so does a settings file that reads
    // as missing, since the number of hearts is then absent.
    unsigned long box = window_named("Pelandra Screen Saver");
    if (box == 0) {
        auto status = program().wait_for_exit(0);
        FAIL() << "no message box; the program " << (status ? "ended with " + std::to_string(*status) : "still runs")
               << " after printing:\n"
               << output();
    }
    xdo({"key", "--window", std::to_string(box), "Return"});
    EXPECT_EQ(exit_status(), 0);
    if (c.place == Place::Asset) {
        // The settings file is the ordinary one: the session was counted.
        EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1");
    } else {
        // Nothing replaced the special file.
        const fs::path special =
            c.place == Place::UserSettings ? user_settings : fs::path(folder().file("pelandra.ini"));
        EXPECT_FALSE(fs::is_regular_file(special));
        EXPECT_TRUE(fs::exists(fs::symlink_status(special)));
    }
}

const SpecialCase kSpecialCases[] = {
    {"heart_pipe", Place::Asset, "heartballon.bmp", Kind::NamedPipe},
    {"ribbon_pipe", Place::Asset, "ribbon.bmp", Kind::NamedPipe},
    {"caption_pipe", Place::Asset, "caption.bmp", Kind::NamedPipe},
    {"logo_pipe", Place::Asset, "logo.bmp", Kind::NamedPipe},
    {"title_pipe", Place::Asset, "title.bmp", Kind::NamedPipe},
    {"heart_zero", Place::Asset, "heartballon.bmp", Kind::ZeroDevice},
    {"settings_pipe", Place::ProgramSettings, nullptr, Kind::NamedPipe},
    {"settings_zero", Place::ProgramSettings, nullptr, Kind::ZeroDevice},
    {"user_settings_pipe", Place::UserSettings, nullptr, Kind::NamedPipe},
    {"user_settings_zero", Place::UserSettings, nullptr, Kind::ZeroDevice},
    {"read_only_folder_settings_pipe", Place::ProgramSettingsOfReadOnlyFolder, nullptr, Kind::NamedPipe},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpecialFile, ::testing::ValuesIn(kSpecialCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace session_test
