// The saver installed as an XScreenSaver display mode (cmake --install with
// the "xscreensaver" component, as -DPELANDRA_LAYOUT=xscreensaver installs
// by default): the folders of GNUInstallDirs, a tree that works wherever it
// is moved, and, where the user cannot write the installed folder, a
// settings file of the user's own made from the defaults.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hack_support.h"

namespace hack_test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kHostColour = 0x304050;

std::string setting(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "";
}

class InstallTest : public ::testing::Test {
protected:
    InstallTest() : m_display(640, 480, desktop::WindowManager::none, m_work.path()), m_x(m_display.name()) {}

    void SetUp() override {
        ASSERT_TRUE(m_x.connected());
        ASSERT_TRUE(m_background.loaded());
    }

    // Installs the component into the prefix (under DESTDIR when given).
    bool install(const fs::path& prefix, const std::string& destdir = "") {
        std::vector<std::string> env = {"PATH=/usr/local/bin:/usr/bin:/bin"};
        if (!destdir.empty()) env.push_back("DESTDIR=" + destdir);
        return desktop::run({PELANDRA_CMAKE_COMMAND, "--install", PELANDRA_BUILD_DIR, "--component", "xscreensaver",
                             "--prefix", prefix.string()},
                            env)
                   .exit_code == 0;
    }

    bool draws_from(const fs::path& program, const std::vector<std::string>& environment = {}) {
        const unsigned long window = m_x.create_window(640, 480, kHostColour);
        desktop::Process saver({program.string(), "-window-id", hex(window)}, m_display.environment(environment),
                               m_work.path() / "saver.log");
        const bool drawn = eventually(
            [&] {
                return m_background.share_matching(m_x.read_pixels(window, 0, 0, 640, 480), 0, 0, 640, 480, "1") > 0.5;
            },
            15.0);
        kill(saver.pid(), SIGTERM);
        saver.wait_for_exit(10.0);
        m_x.destroy_window(window);
        return drawn;
    }

    // The settings dialog (pelandra /c), closed as soon as it shows; closing
    // writes the number of hearts.
    bool open_and_close_settings(const fs::path& program, const std::vector<std::string>& environment) {
        desktop::Process dialog({program.string(), "/c"}, m_display.environment(environment),
                                m_work.path() / "dialog.log");
        unsigned long window = 0;
        if (!eventually([&] { return (window = m_x.top_level_named("Pelandra Screen Saver")) != 0; }, 15.0))
            return false;
        sleep_ms(300);
        m_x.request_close(window);
        return dialog.wait_for_exit(10.0) == std::optional<int>(0);
    }

    desktop::TempFolder m_work;
    desktop::Display m_display;
    XSide m_x;
    Background m_background;
};

TEST_F(InstallTest, TheDisplayModesFilesGoWhereTheDaemonAndTheSettingsToolLook) {
    const fs::path prefix = m_work.path() / "prefix";
    ASSERT_TRUE(install(prefix));
    for (const char* file :
         {"libexec/xscreensaver/pelandra", "bin/pelandrasend", "share/pelandra/background.bmp",
          "share/pelandra/heartballon.bmp", "share/pelandra/ribbon.bmp", "share/pelandra/caption.bmp",
          "share/pelandra/logo.bmp", "share/pelandra/title.bmp", "share/pelandra/heartballon@0.25x.bmp",
          "share/pelandra/background@3x.bmp", "share/pelandra/pelandra.ini", "share/xscreensaver/config/pelandra.xml",
          "share/man/man6/pelandra.6", "share/man/man1/pelandrasend.1"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    EXPECT_FALSE(fs::exists(prefix / "pelandra")) << "nothing of the program-folder layout";
    EXPECT_FALSE(fs::exists(prefix / "orvanesoftware"));
    const std::string xml = desktop::read_file(prefix / "share/xscreensaver/config/pelandra.xml");
    for (const char* part : {"name=\"pelandra\"", "arg=\"--root\"", "arg=\"--hearts %\"", "type=\"spinbutton\"",
                             "low=\"1\"", "high=\"20\"", "default=\"10\"", "_label=\"Number of hearts\"",
                             "_label=\"Show frame rate\"", "arg-set=\"--fps\""}) {
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(desktop::read_file(prefix / "share/man/man6/pelandra.6").rfind(".TH pelandra 6", 0), 0u);
    EXPECT_EQ(fs::status(prefix / "libexec/xscreensaver/pelandra").permissions() & fs::perms::others_exec,
              fs::perms::others_exec);
}

TEST_F(InstallTest, TheInstalledTreeFindsItsPicturesWhereverItIs) {
    const fs::path prefix = m_work.path() / "first";
    ASSERT_TRUE(install(prefix));
    EXPECT_TRUE(draws_from(prefix / "libexec/xscreensaver/pelandra"))
        << desktop::read_file(m_work.path() / "saver.log");

    // Moved elsewhere as a whole.
    const fs::path moved = m_work.path() / "moved" / "elsewhere";
    fs::create_directories(moved.parent_path());
    fs::rename(prefix, moved);
    EXPECT_TRUE(draws_from(moved / "libexec/xscreensaver/pelandra")) << desktop::read_file(m_work.path() / "saver.log");

    // Laid down under a DESTDIR, for a prefix that is not there.
    const fs::path stage = m_work.path() / "stage";
    ASSERT_TRUE(install("/usr", stage.string()));
    EXPECT_TRUE(draws_from(stage / "usr/libexec/xscreensaver/pelandra"))
        << desktop::read_file(m_work.path() / "saver.log");
}

TEST_F(InstallTest, WhereTheInstalledFolderCannotBeWrittenTheSettingsAreTheUsersOwn) {
    const fs::path prefix = m_work.path() / "prefix";
    ASSERT_TRUE(install(prefix));
    const fs::path program = prefix / "libexec/xscreensaver/pelandra";
    const fs::path shared = prefix / "share/pelandra";
    const std::string defaults = desktop::read_file(shared / "pelandra.ini");
    ASSERT_EQ(setting(defaults, "scHeartAmt"), "10");
    fs::permissions(shared,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);

    // The dialog makes ~/.config/pelandra/pelandra.ini from the defaults and
    // writes to it (the display's environment has the test's folder as HOME).
    const fs::path home = m_work.path();
    ASSERT_FALSE(fs::exists(home / ".config"));
    ASSERT_TRUE(open_and_close_settings(program, {})) << desktop::read_file(m_work.path() / "dialog.log");
    const fs::path own = home / ".config/pelandra/pelandra.ini";
    ASSERT_TRUE(fs::is_regular_file(own));
    const std::string made = desktop::read_file(own);
    EXPECT_EQ(setting(made, "scHeartAmt"), "10");
    EXPECT_EQ(setting(made, "appalert"), setting(defaults, "appalert")) << "made from the defaults";
    EXPECT_EQ(desktop::read_file(shared / "pelandra.ini"), defaults);

    // $XDG_CONFIG_HOME, when set, holds the file instead.
    const fs::path xdg = m_work.path() / "xdg";
    ASSERT_TRUE(open_and_close_settings(program, {"XDG_CONFIG_HOME=" + xdg.string()}));
    EXPECT_TRUE(fs::is_regular_file(xdg / "pelandra/pelandra.ini"));

    // The user's file, once there, is the one the scene reads: without a
    // number of hearts in it, the scene cannot be set up, though the
    // defaults have one.
    desktop::write_file(own, "[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n");
    Outcome without = run_to_end({program.string(), "-root"}, m_display.environment());
    EXPECT_EQ(without.exit_code, 1);
    EXPECT_NE(without.err.find("One or more files are missing"), std::string::npos) << without.err;

    // A full-screen session reads it and counts itself in it.
    desktop::write_file(own, defaults);
    desktop::Process session({program.string(), "/s"}, m_display.environment(), m_work.path() / "session.log");
    unsigned long window = 0;
    ASSERT_TRUE(eventually([&] { return (window = m_x.top_level_covering(640, 480)) != 0; }, 15.0));
    ASSERT_TRUE(eventually(
        [&] { return m_background.share_matching(m_x.read_pixels(window, 0, 0, 640, 480), 0, 0, 640, 480, "1") > 0.5; },
        15.0));
    m_display.xdotool({"key", "x"});
    EXPECT_EQ(session.wait_for_exit(10.0), std::optional<int>(0)) << desktop::read_file(m_work.path() / "session.log");
    EXPECT_EQ(setting(desktop::read_file(own), "appcurrent"), "1");
    EXPECT_EQ(desktop::read_file(shared / "pelandra.ini"), defaults);

    // A folder that can be written keeps its own settings file.
    fs::permissions(shared, fs::perms::owner_write, fs::perm_options::add);
    desktop::write_file(own, "[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n");
    EXPECT_TRUE(draws_from(program)) << desktop::read_file(m_work.path() / "saver.log");
}

}  // namespace
}  // namespace hack_test
