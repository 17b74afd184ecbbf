// The saver under the xscreensaver daemon for longer than the daemon's
// watchdog takes to raise its window again (27 to 57 seconds after it
// blanked): the scene is still in that window and still moving, drawn by
// the same process, which still has no window of its own. This one test
// takes about 45 seconds; it has its own label and starts before the rest.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "daemon_support.h"

namespace hack_test {
namespace {

TEST(DaemonWatchdog, TheSceneIsStillThereFortySecondsAfterBlanking) {
    desktop::TempFolder work;
    desktop::Display display(800, 600, desktop::WindowManager::none, work.path());
    XSide x(display.name());
    ASSERT_TRUE(x.connected());
    Background background;
    ASSERT_TRUE(background.loaded());
    SaverFolder folder(kHackSettings);
    Daemon daemon(display, work.path(), folder.program() + " --root");
    ASSERT_TRUE(daemon.ready()) << daemon.log();

    const auto blanked = std::chrono::steady_clock::now();
    StartedHack hack = daemon.activate(folder.program());
    ASSERT_NE(hack.pid, 0) << daemon.log();

    auto scene_shown = [&] {
        return eventually(
            [&] {
                return background.share_matching(x.read_pixels(hack.window, 0, 0, 800, 600), 0, 0, 800, 600, "1") > 0.5;
            },
            15.0);
    };
    auto moving = [&] {
        std::vector<std::uint32_t> before = x.read_pixels(hack.window, 0, 0, 800, 600);
        return eventually([&] { return !before.empty() && x.read_pixels(hack.window, 0, 0, 800, 600) != before; },
                          10.0);
    };
    ASSERT_TRUE(scene_shown()) << daemon.log();
    EXPECT_TRUE(moving());

    std::this_thread::sleep_until(blanked + std::chrono::seconds(40));

    EXPECT_TRUE(process_alive(hack.pid)) << daemon.log();
    EXPECT_TRUE(scene_shown()) << daemon.log();
    EXPECT_TRUE(moving());
    EXPECT_EQ(x.windows_created_by(hack.pid), std::optional<int>(0));
    // The daemon started no other copy in the meantime.
    const std::string log = daemon.log();
    std::size_t starts = 0;
    for (std::size_t at = log.find("forked \"" + folder.program()); at != std::string::npos;
         at = log.find("forked \"" + folder.program(), at + 1)) {
        ++starts;
    }
    EXPECT_EQ(starts, 1u) << log;

    daemon.command({"-deactivate"});
    EXPECT_TRUE(ended_at_once(hack.pid)) << daemon.log();
    EXPECT_EQ(daemon.log().find("did not die"), std::string::npos) << daemon.log();
}

}  // namespace
}  // namespace hack_test
