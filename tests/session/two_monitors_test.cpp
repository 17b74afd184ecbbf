// A session on an X screen of two monitors side by side, 1280 x 720 each: the
// saver's window covers the whole screen, each monitor shows a whole scene of
// its own (the title at its top centre, the logo in its bottom-right corner),
// and input on the second monitor ends the session as on the first. With no
// window manager, and with two that cannot stretch a full-screen window over
// several monitors.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace desktop {
void PrintTo(WindowManager manager, std::ostream* os) {
    *os << (manager == WindowManager::none ? "none" : manager == WindowManager::openbox ? "openbox" : "fluxbox");
}
}  // namespace desktop

namespace session_test {
namespace {

constexpr int kMonitorWidth = 1280;
constexpr int kMonitorHeight = 720;
constexpr std::uint32_t kTransparent = 0x00FF00;

class TwoMonitors : public SessionTest, public ::testing::WithParamInterface<desktop::WindowManager> {
protected:
    TwoMonitors() : SessionTest(2 * kMonitorWidth, kMonitorHeight, GetParam()) {
        screen().set_monitors(
            {{0, 0, kMonitorWidth, kMonitorHeight}, {kMonitorWidth, 0, kMonitorWidth, kMonitorHeight}});
    }

    // The pixels of the picture that are not transparent, compared with the
    // window's at (left, top): the number that differ.
    int mismatches(unsigned long window, const std::string& picture, int left, int top, int& width, int& height) {
        std::vector<std::uint32_t> expected = desktop::read_bitmap24(folder().asset(picture), width, height);
        std::vector<std::uint32_t> shown = x().read_pixels(window, left, top, width, height);
        if (expected.empty() || shown.size() != expected.size()) return width * height + 1;
        int differ = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i] != kTransparent && expected[i] != shown[i]) ++differ;
        return differ;
    }

    // The title at the top centre and the logo in the bottom-right corner of
    // the monitor whose left edge is `left`.
    void expect_whole_scene(unsigned long window, int left) {
        int width = 0, height = 0;
        // Measured first, at a place that cannot match, for the sizes.
        mismatches(window, "title.bmp", 0, 0, width, height);
        EXPECT_EQ(mismatches(window, "title.bmp", left + (kMonitorWidth - width) / 2, 0, width, height), 0)
            << "no title at the top centre of the monitor at " << left;
        mismatches(window, "logo.bmp", 0, 0, width, height);
        EXPECT_EQ(mismatches(window, "logo.bmp", left + kMonitorWidth - width, kMonitorHeight - height, width, height),
                  0)
            << "no logo in the bottom-right corner of the monitor at " << left;
    }
};

TEST_P(TwoMonitors, TheSessionCoversBothMonitorsAndEachShowsAWholeScene) {
    const unsigned long window = start_session();
    ASSERT_NE(window, 0u) << "no window covers both monitors:\n" << output();
    const desktop::Geometry g = x().geometry(window);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 2 * kMonitorWidth);
    EXPECT_EQ(g.height, kMonitorHeight);
    expect_whole_scene(window, 0);
    expect_whole_scene(window, kMonitorWidth);
    xdo({"key", "x"});
    EXPECT_EQ(exit_status(), 0);
}

// Each way of ending a session, with the pointer on the second monitor: the
// session ends once, and the tell-a-friend step counts it once.
TEST_P(TwoMonitors, InputOnTheSecondMonitorEndsTheSessionOnce) {
    for (const char* input : {"a key", "a click", "pointer moves"}) {
        folder().write_settings(kDefaultSettings);
        ASSERT_NE(start_session(), 0u) << input << ":\n" << output();
        // The first pointer event of a session only records the position.
        pointer_to(kMonitorWidth + 300, 400);
        ASSERT_TRUE(program().running()) << input << ": one move ended the session";
        if (input == std::string("a key")) xdo({"key", "x"});
        if (input == std::string("a click")) xdo({"click", "1"});
        if (input == std::string("pointer moves")) {
            for (int i = 1; i <= 6 && program().running(); ++i) pointer_to(kMonitorWidth + 300 + 10 * i, 400);
        }
        EXPECT_EQ(exit_status(), 0) << input << " on the second monitor did not end the session";
        EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1") << input;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TwoMonitors,
                         ::testing::Values(desktop::WindowManager::none, desktop::WindowManager::openbox,
                                           desktop::WindowManager::fluxbox));

}  // namespace
}  // namespace session_test
