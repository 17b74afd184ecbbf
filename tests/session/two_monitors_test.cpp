// A session on an X screen of two monitors side by side: the saver's window
// covers the whole screen, each monitor shows a whole scene of its own at its
// own scale (the title at its top centre, the logo in its bottom-right
// corner), and input on the second monitor ends the session as on the first.
// Two of 1280 x 720 with no window manager, with two that cannot stretch a
// full-screen window over several monitors and with one that can; full HD
// beside 4K.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace session_test {
namespace {

constexpr std::uint32_t kTransparent = 0x00FF00;

// A monitor and the scale its scene is drawn at, as the pictures name it.
struct Monitor {
    desktop::Rect area;
    const char* scale;  // "" for 1
};

// Monitors side by side, the screen as large as all of them.
struct Layout {
    const char* name;
    desktop::WindowManager window_manager;
    std::vector<Monitor> monitors;

    int width() const { return monitors.back().area.x + monitors.back().area.width; }
    int height() const {
        int tallest = 0;
        for (const Monitor& m : monitors) tallest = std::max(tallest, m.area.y + m.area.height);
        return tallest;
    }
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class Monitors : public SessionTest, public ::testing::WithParamInterface<Layout> {
protected:
    Monitors() : SessionTest(GetParam().width(), GetParam().height(), GetParam().window_manager) {
        std::vector<desktop::Rect> areas;
        for (const Monitor& m : GetParam().monitors) areas.push_back(m.area);
        screen().set_monitors(areas);
    }

    const Monitor& second() const { return GetParam().monitors.at(1); }

    // The pixels of the picture that are not transparent, compared with the
    // window's at (left, top): the number that differ.
    int mismatches(unsigned long window, const std::string& picture, int left, int top, int width, int height) {
        int picture_width = 0, picture_height = 0;
        std::vector<std::uint32_t> expected =
            desktop::read_bitmap24(folder().asset(picture), picture_width, picture_height);
        std::vector<std::uint32_t> shown = x().read_pixels(window, left, top, width, height);
        if (expected.empty() || shown.size() != expected.size()) return width * height + 1;
        int differ = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i] != kTransparent && expected[i] != shown[i]) ++differ;
        return differ;
    }

    // The monitor's title at its top centre and its logo in its bottom-right
    // corner, both drawn for the monitor's scale.
    void expect_whole_scene(unsigned long window, const Monitor& m) {
        const desktop::Rect& a = m.area;
        const std::string suffix = *m.scale != 0 ? std::string("@") + m.scale + "x.bmp" : ".bmp";
        int width = 0, height = 0;
        desktop::read_bitmap24(folder().asset("title" + suffix), width, height);
        EXPECT_EQ(mismatches(window, "title" + suffix, a.x + (a.width - width) / 2, a.y, width, height), 0)
            << "no title" << suffix << " at the top centre of the monitor at " << a.x;
        desktop::read_bitmap24(folder().asset("logo" + suffix), width, height);
        EXPECT_EQ(mismatches(window, "logo" + suffix, a.x + a.width - width, a.y + a.height - height, width, height), 0)
            << "no logo" << suffix << " in the bottom-right corner of the monitor at " << a.x;
    }
};

TEST_P(Monitors, TheSessionCoversEveryMonitorAndEachShowsAWholeScene) {
    const unsigned long window = start_session();
    ASSERT_NE(window, 0u) << "no window covers the monitors:\n" << output();
    const desktop::Geometry g = x().geometry(window);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, m_width);
    EXPECT_EQ(g.height, m_height);
    for (const Monitor& m : GetParam().monitors) expect_whole_scene(window, m);
    xdo({"key", "x"});
    EXPECT_EQ(exit_status(), 0);
}

// Each way of ending a session, with the pointer on the second monitor: the
// session ends once, and the tell-a-friend step counts it once.
TEST_P(Monitors, InputOnTheSecondMonitorEndsTheSessionOnce) {
    const int x0 = second().area.x + 300;
    const int y0 = second().area.y + 400;
    for (const char* input : {"a key", "a click", "pointer moves"}) {
        folder().write_settings(kDefaultSettings);
        ASSERT_NE(start_session(), 0u) << input << ":\n" << output();
        // The first pointer event of a session only records the position.
        pointer_to(x0, y0);
        ASSERT_TRUE(program().running()) << input << ": one move ended the session";
        if (input == std::string("a key")) xdo({"key", "x"});
        if (input == std::string("a click")) xdo({"click", "1"});
        if (input == std::string("pointer moves")) {
            for (int i = 1; i <= 6 && program().running(); ++i) pointer_to(x0 + 10 * i, y0);
        }
        EXPECT_EQ(exit_status(), 0) << input << " on the second monitor did not end the session";
        EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1") << input;
    }
}

const std::vector<Monitor> kTwoOf720 = {{{0, 0, 1280, 720}, ""}, {{1280, 0, 1280, 720}, ""}};

INSTANTIATE_TEST_SUITE_P(Layouts, Monitors,
                         ::testing::Values(Layout{"TwoOf720", desktop::WindowManager::none, kTwoOf720},
                                           Layout{"TwoOf720UnderOpenbox", desktop::WindowManager::openbox, kTwoOf720},
                                           Layout{"TwoOf720UnderFluxbox", desktop::WindowManager::fluxbox, kTwoOf720},
                                           Layout{"TwoOf720UnderIcewm", desktop::WindowManager::icewm, kTwoOf720},
                                           // Full HD beside 4K: each its own layout and scale.
                                           Layout{"FullHdBeside4K",
                                                  desktop::WindowManager::none,
                                                  {{{0, 0, 1920, 1080}, ""}, {{1920, 0, 3840, 2160}, "2"}}}),
                         [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace session_test
