// The saver under Debian's xscreensaver daemon, as a user sets it up: one
// display mode, no lock, no fades. Activating gives the daemon's window with
// the scene in it, drawn by the saver, which has no window of its own;
// deactivating, or a key, ends it at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "daemon_support.h"

namespace hack_test {
namespace {

class DaemonTest : public ::testing::Test {
protected:
    explicit DaemonTest(int width = 800, int height = 600)
        : m_display(width, height, desktop::WindowManager::none, m_work.path()), m_x(m_display.name()) {}

    void SetUp() override {
        ASSERT_TRUE(m_x.connected());
        ASSERT_TRUE(m_background.loaded());
        m_daemon = std::make_unique<Daemon>(m_display, m_work.path(), m_folder.program() + " --root");
        ASSERT_TRUE(m_daemon->ready()) << m_daemon->log();
    }

    StartedHack activate() {
        StartedHack hack = m_daemon->activate(m_folder.program());
        EXPECT_NE(hack.pid, 0) << m_daemon->log();
        return hack;
    }

    bool shows_scene(unsigned long window) {
        return eventually(
            [&] {
                return m_background.share_matching(m_x.read_pixels(window, 0, 0, 800, 600), 0, 0, 800, 600, "1") > 0.5;
            },
            15.0);
    }

    bool animates(unsigned long window) {
        std::vector<std::uint32_t> before = m_x.read_pixels(window, 0, 0, 800, 600);
        return eventually([&] { return !before.empty() && m_x.read_pixels(window, 0, 0, 800, 600) != before; }, 10.0);
    }

    // The display mode ends within a second of the daemon ending it, with
    // nothing in the daemon's log about a display mode that did not die.
    void expect_ended_at_once(pid_t pid) {
        EXPECT_TRUE(ended_at_once(pid)) << m_daemon->log();
        EXPECT_EQ(m_daemon->log().find("did not die"), std::string::npos) << m_daemon->log();
    }

    // What the saver printed lands in the daemon's log; all was well, so
    // there is nothing of it there.
    void expect_nothing_printed() {
        const std::string log = m_daemon->log();
        EXPECT_EQ(log.find("pelandra:"), std::string::npos) << log;
        EXPECT_EQ(log.find("Initialise"), std::string::npos) << log;
    }

    desktop::TempFolder m_work;
    desktop::Display m_display;
    XSide m_x;
    SaverFolder m_folder{kHackSettings};
    Background m_background;
    std::unique_ptr<Daemon> m_daemon;
};

TEST_F(DaemonTest, TheSceneRunsInTheDaemonsWindowUntilDeactivated) {
    StartedHack hack = activate();
    ASSERT_NE(hack.pid, 0);
    EXPECT_TRUE(shows_scene(hack.window)) << m_daemon->log();
    EXPECT_TRUE(animates(hack.window));
    EXPECT_EQ(m_x.windows_created_by(hack.pid), std::optional<int>(0));
    m_daemon->command({"-deactivate"});
    expect_ended_at_once(hack.pid);
    expect_nothing_printed();
}

TEST_F(DaemonTest, AKeyEndsTheSceneAtOnce) {
    StartedHack hack = activate();
    ASSERT_NE(hack.pid, 0);
    ASSERT_TRUE(shows_scene(hack.window)) << m_daemon->log();
    // The daemon, which holds the keyboard, takes the key and unblanks.
    ASSERT_TRUE(eventually(
        [&] {
            m_display.xdotool({"key", "shift"});
            return m_daemon->log().find("unblanking") != std::string::npos;
        },
        10.0))
        << m_daemon->log();
    expect_ended_at_once(hack.pid);
}

// Cycling to the next display mode, the daemon's helper ends the running one
// with SIGTERM and logs how it ended: killed by that signal, as its own
// display modes end, not an exit of its own.
TEST_F(DaemonTest, CyclingEndsTheRunningCopyByTheDaemonsSignal) {
    StartedHack hack = activate();
    ASSERT_NE(hack.pid, 0);
    ASSERT_TRUE(shows_scene(hack.window)) << m_daemon->log();
    m_daemon->command({"-cycle"});
    const std::regex ended("child pid " + std::to_string(hack.pid) + " \\([^)]*\\) exited ([^\n]*)");
    std::smatch match;
    std::string log;
    EXPECT_TRUE(eventually(
        [&] {
            log = m_daemon->log();
            return std::regex_search(log, match, ended);
        },
        10.0))
        << log;
    EXPECT_EQ(match.size() > 1 ? match[1].str() : "", "normally with SIGTERM") << log;
    expect_nothing_printed();
}

// The settings tool's window fits a screen of this size, with its preview
// area of 565 x 317 pixels wholly on the screen.
class SettingsToolTest : public DaemonTest {
protected:
    SettingsToolTest() : DaemonTest(1920, 1080) {}
};

TEST_F(SettingsToolTest, ReadsTheConfigFileAndItsPreviewShowsTheScene) {
    if (!running_as_root()) {
        GTEST_SKIP() << "showing the settings tool the config file takes a mount namespace of the test's own";
    }
    const std::filesystem::path log_file = m_work.path() / "settings.log";
    auto settings = start_settings_tool(*m_daemon, m_work.path(),
                                        PELANDRA_SOURCE_DIR "/assets/xscreensaver/pelandra.xml", log_file);
    auto log = [&] { return desktop::read_file(log_file); };

    // The tool starts the preview of the selected mode in its preview area.
    const std::regex started("forked ([0-9]+) \\(pelandra\\)");
    const std::regex preview_window("XSCREENSAVER_WINDOW=(0x[0-9A-Fa-f]+)");
    std::smatch match;
    pid_t pid = 0;
    unsigned long window = 0;
    ASSERT_TRUE(eventually(
        [&] {
            const std::string text = log();
            std::smatch found;
            if (!std::regex_search(text, found, started)) return false;
            pid = static_cast<pid_t>(std::stol(found[1].str()));
            if (!std::regex_search(text, found, preview_window)) return false;
            window = std::stoul(found[1].str(), nullptr, 16);
            return true;
        },
        30.0))
        << log();
    int width = 0, height = 0;
    ASSERT_TRUE(m_x.size(window, width, height));
    const std::string scale = scale_for(width, height);
    EXPECT_TRUE(eventually(
        [&] {
            return m_background.share_matching(m_x.read_pixels(window, 0, 0, width, height), 0, 0, width, height,
                                               scale) > 0.5;
        },
        15.0))
        << log();
    // Still running after the two seconds in which the tool counts a preview as failed.
    sleep_ms(3000);
    EXPECT_TRUE(process_alive(pid));
    const std::string text = log();
    EXPECT_NE(text.find("reading /usr/share/xscreensaver/config/pelandra.xml"), std::string::npos) << text;
    EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;
    EXPECT_EQ(text.find("error"), std::string::npos) << text;
    EXPECT_EQ(text.find("(pelandra) died"), std::string::npos) << text;
    EXPECT_EQ(text.find("pelandra:"), std::string::npos) << text;

    settings.reset();
    EXPECT_TRUE(eventually([&] { return !process_alive(pid); }, 10.0));
}

}  // namespace
}  // namespace hack_test
