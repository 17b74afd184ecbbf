// Windows under a window manager (openbox): closed from the frame, framed as
// a fixed dialog, and the message box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "forms_demo.h"
#include "support/process.h"
#include "support/x_client.h"

namespace desktop_test {
namespace {

using desktop::Geometry;
using desktop::Process;
using desktop::run;
using desktop::XClient;

class UnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        ASSERT_TRUE(x.connected());
        if (run({"sh", "-c", "command -v openbox >/dev/null"}).exit_code != 0) GTEST_SKIP() << "no openbox";
        if (x.window_manager_running()) GTEST_SKIP() << "another window manager runs on this display";
        manager = std::make_unique<Process>(std::vector<std::string>{"/usr/bin/openbox", "--sm-disable", "--replace"});
        // This very manager announces itself on the root window once it
        // manages it, and then frames new windows.
        for (int i = 0; i < 100 && !(x.window_manager_running() &&
                                     x.root_cardinal("_OPENBOX_PID") == static_cast<long>(manager->pid()));
             ++i) {
            usleep(50000);
        }
        ASSERT_EQ(x.root_cardinal("_OPENBOX_PID"), static_cast<long>(manager->pid()));
        ASSERT_TRUE(x.window_manager_frames_windows(5.0));
    }
    // Ended cleanly, the window manager takes its announcement away again, so
    // the tests after these see a bare server.
    void TearDown() override {
        if (!manager) return;
        manager->terminate();
        for (int i = 0; i < 100 && x.window_manager_running(); ++i) usleep(50000);
    }

    XClient x;
    std::unique_ptr<Process> manager;
};

TEST_F(UnderWindowManager, ClosingFromTheFrameUnloadsTheWindowAndEndsTheProgram) {
    Process demo({demo_path(), "controls"});
    std::string ready = demo.wait_for_line("ready ");
    ASSERT_FALSE(ready.empty());
    unsigned long window = std::stoul(ready.substr(6));
    // The manager's own close key: it reaches the manager through the
    // keyboard once the window has the focus, which a busy manager may take a
    // moment to hand over, so the key is pressed again until it lands.
    std::string unloaded;
    for (int attempt = 0; attempt < 5 && unloaded.empty(); ++attempt) {
        run({"timeout", "5", "xdotool", "windowactivate", "--sync", std::to_string(window)});
        run({"xdotool", "key", "alt+F4"});
        unloaded = demo.wait_for_line("unload ", 3.0);
    }
    EXPECT_EQ(unloaded, "unload ||one\\r\\ntwo");
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

TEST_F(UnderWindowManager, AFixedSingleWindowIsFramedAndCannotBeResized) {
    Process demo({demo_path(), "controls"});
    std::string ready = demo.wait_for_line("ready ");
    ASSERT_FALSE(ready.empty());
    unsigned long window = std::stoul(ready.substr(6));
    // The manager frames the window when it gets round to it.
    for (int i = 0; i < 100 && !x.has_frame(window); ++i) usleep(50000);
    EXPECT_TRUE(x.has_frame(window));
    // The manager handles its requests in order: once a move asked for after
    // the resize has been made, the resize has been dealt with too.
    const Geometry before = x.geometry(window);
    run({"xdotool", "windowsize", std::to_string(window), "600", "500"});
    run({"xdotool", "windowmove", std::to_string(window), std::to_string(before.x + 40), std::to_string(before.y)});
    for (int i = 0; i < 100 && x.geometry(window).x == before.x; ++i) usleep(50000);
    ASSERT_NE(x.geometry(window).x, before.x) << "the window manager did not move the window";
    Geometry g = x.geometry(window);
    EXPECT_EQ(g.width, 400);
    EXPECT_EQ(g.height, 300);
    x.request_close(window);
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

TEST_F(UnderWindowManager, TheMessageBoxShowsTheTitleAndWaitsForOK) {
    Process demo({demo_path(), "message"});
    unsigned long box = 0;
    for (int i = 0; i < 100 && box == 0; ++i) {
        box = x.find_by_name("Forms Demo Title");
        if (box == 0) usleep(50000);
    }
    ASSERT_NE(box, 0u);
    // Style 48 shows the warning sign: a yellow triangle left of the text.
    std::vector<std::uint32_t> sign;
    for (int i = 0; i < 100 && std::count(sign.begin(), sign.end(), 0xFFCC00u) == 0; ++i) {
        if (i > 0) usleep(50000);
        sign = x.read_pixels(box, 12, 12, 32, 32);
    }
    EXPECT_NE(std::count(sign.begin(), sign.end(), 0xFFCC00u), 0);
    // Still waiting: the program paints the box anew when it is uncovered,
    // so it is inside the box's wait, which prints nothing before it ends.
    EXPECT_TRUE(x.wait_until_repainted(box, 12, 12, 32, 32)) << "the box is not served";
    EXPECT_EQ(demo.line_so_far("message closed"), "");  // still waiting
    run({"xdotool", "windowactivate", "--sync", std::to_string(box)});
    run({"xdotool", "key", "--window", std::to_string(box), "Return"});
    EXPECT_EQ(demo.wait_for_line("message closed"), "message closed");
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

TEST_F(UnderWindowManager, TopMostIsTheWindowManagersAboveState) {
    Process demo({demo_path(), "topmost"});
    EXPECT_EQ(demo.wait_for_line("topmost "), "topmost 1");
    std::string ready = demo.wait_for_line("ready ");
    ASSERT_FALSE(ready.empty());
    unsigned long window = std::stoul(ready.substr(6));
    auto above = [&] {
        for (const std::string& name : x.net_wm_state(window)) {
            if (name == "_NET_WM_STATE_ABOVE") return true;
        }
        return false;
    };
    // The manager sets the state when it has handled the request.
    for (int i = 0; i < 100 && !above(); ++i) usleep(50000);
    EXPECT_TRUE(above());
    x.request_close(window);
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

TEST_F(UnderWindowManager, TheFullScreenWindowCoversThePrimaryMonitor) {
    Process demo({demo_path(), "fullscreen"});
    std::string ready = demo.wait_for_line("ready ");
    ASSERT_FALSE(ready.empty());
    unsigned long window = std::stoul(ready.substr(6, ready.find(' ', 6) - 6));
    auto covers = [&] {
        Geometry g = x.geometry(window);
        return g.mapped && g.x == 0 && g.y == 0 && g.width == 1920 && g.height == 1080;
    };
    for (int i = 0; i < 100 && !covers(); ++i) usleep(50000);
    Geometry g = x.geometry(window);
    EXPECT_TRUE(covers()) << g.x << "," << g.y << " " << g.width << "x" << g.height << " mapped " << g.mapped;
    bool full = false;
    for (const std::string& name : x.net_wm_state(window)) full = full || name == "_NET_WM_STATE_FULLSCREEN";
    EXPECT_TRUE(full);
    run({"xdotool", "mousemove", "400", "300", "click", "1"});
    EXPECT_EQ(demo.wait_for_line("mousedown "), "mousedown 1 0 6000 4500");
}

}  // namespace
}  // namespace desktop_test
