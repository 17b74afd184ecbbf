// A borderless maximized window, as the full-screen saver uses it: it covers
// the primary monitor, its handlers get keys, buttons and pointer moves in
// window units, and the hidden cursor is invisible over it.
#include <gtest/gtest.h>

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

// Each test gets its own demo process in fullscreen mode and talks to it in two ways: xdotool
// injects real input, and the demo's printed lines or the X server's state show what came of it.
class FullScreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        ASSERT_TRUE(x.connected());
        // The pointer is parked before the demo starts, away from every position the tests move
        // to, so that each later mousemove is a real change of position.
        run({"xdotool", "mousemove", "700", "500"});
        demo = std::make_unique<Process>(std::vector<std::string>{demo_path(), "fullscreen"});
        std::string ready = demo->wait_for_line("ready ");
        ASSERT_FALSE(ready.empty());
        // The line has the form "ready <window> <count>". The search starts at 6, just past "ready
        // ", so for "ready 123 -2" it finds the space at 9, giving "123" and then "-2".
        std::size_t space = ready.find(' ', 6);
        window = std::stoul(ready.substr(6, space - 6));
        cursor_count = std::stoi(ready.substr(space + 1));
    }

    XClient x;
    std::unique_ptr<Process> demo;
    unsigned long window = 0;
    int cursor_count = 0;
};

TEST_F(FullScreenWindow, CoversTheWholeScreen) {
    Geometry g = x.geometry(window);
    EXPECT_TRUE(g.mapped);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 1920);
    EXPECT_EQ(g.height, 1080);
    // Its background is the system's window-frame colour: black.
    std::vector<std::uint32_t> corner = x.read_pixels(window, 1910, 1070, 4, 4);
    for (std::uint32_t pixel : corner) EXPECT_EQ(pixel, 0x000000u);
}

TEST_F(FullScreenWindow, TheHiddenCursorIsInvisibleOverIt) {
    // A Win32 display count shows the cursor only at 0 or above, so -2 means hidden.
    EXPECT_EQ(cursor_count, -2);
    run({"xdotool", "mousemove", "800", "600"});
    x.sync();
    EXPECT_TRUE(x.pointer_invisible());
}

TEST_F(FullScreenWindow, PointerMovesArriveInWindowUnits) {
    run({"xdotool", "mousemove", "100", "200"});
    // The positions are in twips, 15 to the pixel here: 100 gives 1500 and 200 gives 3000. Waiting
    // for the full text passes over a move reported earlier from another position.
    EXPECT_EQ(demo->wait_for_line("mousemove 0 0 1500 3000"), "mousemove 0 0 1500 3000");
    run({"xdotool", "mousemove", "101", "200"});
    // One pixel further right adds 15, giving 1515.
    EXPECT_EQ(demo->wait_for_line("mousemove "), "mousemove 0 0 1515 3000");
}

TEST_F(FullScreenWindow, ButtonsArriveWithTheirNumberAndPosition) {
    struct Case {
        const char* xdotool_button;
        const char* expected;
    };
    run({"xdotool", "mousemove", "10", "20"});
    // X numbers the buttons left 1, middle 2, right 3, while the handler gets the bit values left
    // 1, right 2, middle 4. So X button 3 arrives as 2, and X button 2 as 4.
    for (const Case& c :
         {Case{"1", "mousedown 1 0 150 300"}, Case{"3", "mousedown 2 0 150 300"}, Case{"2", "mousedown 4 0 150 300"}}) {
        run({"xdotool", "click", c.xdotool_button});
        EXPECT_EQ(demo->wait_for_line("mousedown "), c.expected);
    }
}

TEST_F(FullScreenWindow, KeysArriveAsVirtualKeyCodesWithTheShiftState) {
    struct Case {
        const char* key;
        const char* expected;
    };
    // The ctrl+b case has to stay last: it produces two keydown lines and the loop reads only the
    // first, Ctrl itself (17), whose own bit is not yet in the shift state.
    for (const Case& c : {Case{"a", "keydown 65 0"}, Case{"Escape", "keydown 27 0"}, Case{"F1", "keydown 112 0"},
                          Case{"space", "keydown 32 0"}, Case{"ctrl+b", "keydown 17 0"}}) {
        run({"xdotool", "key", c.key});
        EXPECT_EQ(demo->wait_for_line("keydown "), c.expected) << c.key;
    }
    // The B of ctrl+b comes with the Ctrl bit.
    EXPECT_EQ(demo->wait_for_line("keydown "), "keydown 66 2");
}

}  // namespace
}  // namespace desktop_test
