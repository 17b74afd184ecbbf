// The screen object's monitors and the desktop around them, as a program sees
// them on X screens of one monitor, of one split in two or three with
// `xrandr --setmonitor`, of monitors of different sizes, at a scaled logical
// resolution, and on a server that joins two screens of its own (Xinerama
// proper), which RandR knows only the first of.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "forms_demo.h"
#include "support/desktop.h"

namespace desktop_test {
namespace {

struct MonitorsCase {
    const char* name;
    int width, height;
    std::vector<desktop::Rect> split;  // empty: the screen as the server made it
    const char* xft_dpi;               // nullptr: the resource is not set
    std::string expected;
};

void PrintTo(const MonitorsCase& c, std::ostream* os) { *os << c.name; }

// What the demo program prints: the desktop's size (the screen object's and
// the system metrics'), then each monitor.
std::string monitors_on(const desktop::Display& display) {
    desktop::CommandResult run = desktop::run({demo_path(), "monitors"}, display.environment());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return run.output;
}

class Monitors : public ::testing::TestWithParam<MonitorsCase> {};

TEST_P(Monitors, TheScreenObjectListsThemInTheDesktopsPixels) {
    const MonitorsCase& c = GetParam();
    desktop::TempFolder work;
    desktop::Display display(c.width, c.height, desktop::WindowManager::none, work.path());
    if (!c.split.empty()) display.set_monitors(c.split);
    if (c.xft_dpi != nullptr) {
        desktop::write_file(work.path() / "resources", std::string("Xft.dpi: ") + c.xft_dpi + "\n");
        ASSERT_EQ(
            desktop::run({"xrdb", "-merge", (work.path() / "resources").string()}, display.environment()).exit_code, 0);
    }
    EXPECT_EQ(monitors_on(display), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Monitors,
    ::testing::Values(
        MonitorsCase{
            "OneMonitor", 1920, 1080, {}, nullptr, "desktop 1920 1080 1920 1080 1\nmonitor 0 0 1920 1080 96\n"},
        MonitorsCase{"TwoSideBySide",
                     2560,
                     720,
                     {{0, 0, 1280, 720}, {1280, 0, 1280, 720}},
                     nullptr,
                     "desktop 2560 720 2560 720 2\nmonitor 0 0 1280 720 96\nmonitor 1280 0 1280 720 96\n"},
        MonitorsCase{"TwoSizes",
                     3200,
                     1080,
                     {{0, 0, 1920, 1080}, {1920, 56, 1280, 1024}},
                     nullptr,
                     "desktop 3200 1080 3200 1080 2\nmonitor 0 0 1920 1080 96\nmonitor 1920 56 1280 1024 96\n"},
        MonitorsCase{"ThreeInARowAtTwiceTheResolution",
                     1920,
                     400,
                     {{0, 0, 640, 400}, {640, 0, 640, 400}, {1280, 0, 640, 400}},
                     "192",
                     "desktop 1920 400 1920 400 3\nmonitor 0 0 640 400 192\nmonitor 640 0 640 400 192\n"
                     "monitor 1280 0 640 400 192\n"}),
    [](const ::testing::TestParamInfo<MonitorsCase>& param) { return std::string(param.param.name); });

// Xephyr +xinerama joins two screens into one X screen of 2560 x 720; its
// RandR knows only the first.
TEST(MonitorsOfJoinedScreens, AreTheXineramaHeads) {
    desktop::TempFolder work;
    desktop::Display host(1920, 1080, desktop::WindowManager::none, work.path());
    int display_number = 0;
    std::unique_ptr<desktop::Process> nested;
    std::vector<std::string> environment;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A free display number: the first that Xephyr can take.
    for (int number = 400; number < 440 && !nested; ++number) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        auto server = std::make_unique<desktop::Process>(
            std::vector<std::string>{"Xephyr", ":" + std::to_string(number), "-screen", "1280x720", "-screen",
                                     "1280x720", "+xinerama", "-noreset", "-nolisten", "tcp"},
            host.environment(), work.path() / "xephyr.log");
        environment = {"PATH=/usr/local/bin:/usr/bin:/bin", "DISPLAY=:" + std::to_string(number)};
        while (server->running() && std::chrono::steady_clock::now() < deadline &&
               desktop::run({"xdpyinfo"}, environment).exit_code != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (server->running() && desktop::run({"xdpyinfo"}, environment).exit_code == 0) {
            nested = std::move(server);
            display_number = number;
        }
    }
    ASSERT_NE(nested, nullptr) << "Xephyr did not start";
    ASSERT_NE(display_number, 0);
    desktop::CommandResult run = desktop::run({demo_path(), "monitors"}, environment);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "desktop 2560 720 2560 720 2\nmonitor 0 0 1280 720 96\nmonitor 1280 0 1280 720 96\n");
}

}  // namespace
}  // namespace desktop_test
