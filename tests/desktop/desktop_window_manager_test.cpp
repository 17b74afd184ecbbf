// Windows under a window manager (openbox): closed from the frame, framed as
// a fixed dialog, and the message box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "support/demo_process.h"
#include "support/x_client.h"

namespace desktop_test {
namespace {

class UnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        ASSERT_TRUE(x.connected());
        if (run({"sh", "-c", "command -v openbox >/dev/null"}) != 0) GTEST_SKIP() << "no openbox";
        if (x.window_manager_running()) GTEST_SKIP() << "another window manager runs on this display";
        manager = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"});
        // Openbox announces itself on the root window once it manages it.
        for (int i = 0; i < 100 && !x.window_manager_running(); ++i) usleep(50000);
        ASSERT_TRUE(x.window_manager_running());
    }
    // Ended cleanly, the window manager takes its announcement away again, so
    // the tests after these see a bare server.
    void TearDown() override {
        if (!manager) return;
        manager->terminate();
        for (int i = 0; i < 100 && x.window_manager_running(); ++i) usleep(50000);
    }

    XClient x;
    std::unique_ptr<ChildProcess> manager;
};

TEST_F(UnderWindowManager, ClosingFromTheFrameUnloadsTheWindowAndEndsTheProgram) {
    ChildProcess demo({demo_path(), "controls"});
    std::string ready = demo.wait_for_line("ready ");
    ASSERT_FALSE(ready.empty());
    unsigned long window = std::stoul(ready.substr(6));
    run({"xdotool", "windowactivate", "--sync", std::to_string(window)});
    run({"xdotool", "key", "--window", std::to_string(window), "alt+F4"});
    EXPECT_EQ(demo.wait_for_line("unload "), "unload ||one\\r\\ntwo");
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

TEST_F(UnderWindowManager, AFixedSingleWindowIsFramedAndCannotBeResized) {
    ChildProcess demo({demo_path(), "controls"});
    std::string ready = demo.wait_for_line("ready ");
    ASSERT_FALSE(ready.empty());
    unsigned long window = std::stoul(ready.substr(6));
    // The manager frames the window when it gets round to it.
    for (int i = 0; i < 100 && !x.has_frame(window); ++i) usleep(50000);
    EXPECT_TRUE(x.has_frame(window));
    run({"xdotool", "windowsize", std::to_string(window), "600", "500"});
    x.sync();
    usleep(200000);
    Geometry g = x.geometry(window);
    EXPECT_EQ(g.width, 400);
    EXPECT_EQ(g.height, 300);
    x.request_close(window);
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

TEST_F(UnderWindowManager, TheMessageBoxShowsTheTitleAndWaitsForOK) {
    ChildProcess demo({demo_path(), "message"});
    unsigned long box = 0;
    for (int i = 0; i < 100 && box == 0; ++i) {
        box = x.find_by_name("Forms Demo Title");
        if (box == 0) usleep(50000);
    }
    ASSERT_NE(box, 0u);
    EXPECT_EQ(demo.wait_for_line("message closed", 0.5), "");  // still waiting
    run({"xdotool", "windowactivate", "--sync", std::to_string(box)});
    run({"xdotool", "key", "--window", std::to_string(box), "Return"});
    EXPECT_EQ(demo.wait_for_line("message closed"), "message closed");
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

}  // namespace
}  // namespace desktop_test
