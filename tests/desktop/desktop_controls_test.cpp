// The window with every control, used through the keyboard and the mouse.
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

class ControlsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        ASSERT_TRUE(x.connected());
        demo = std::make_unique<Process>(std::vector<std::string>{demo_path(), "controls"});
        std::string ready = demo->wait_for_line("ready ");
        ASSERT_FALSE(ready.empty());
        window = std::stoul(ready.substr(6));
        ASSERT_NE(window, 0u);
        inner = x.geometry(window);
        ASSERT_TRUE(inner.mapped);
    }

    // Clicks at a position of the window's inner area.
    void click(int px, int py, int button = 1) {
        run({"xdotool", "mousemove", std::to_string(inner.x + px), std::to_string(inner.y + py), "click",
             std::to_string(button)});
    }
    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> command{"xdotool", "key", "--delay", "20"};
        command.insert(command.end(), names.begin(), names.end());
        run(command);
    }
    void type(const std::string& text) { run({"xdotool", "type", "--delay", "20", text}); }

    XClient x;
    std::unique_ptr<Process> demo;
    unsigned long window = 0;
    Geometry inner;
};

TEST_F(ControlsWindow, OpensWithItsDesignedInnerSize) {
    EXPECT_EQ(inner.width, 400);
    EXPECT_EQ(inner.height, 300);
}

TEST_F(ControlsWindow, TypingIsLimitedByTheLengthLimitAndTabFollowsTheFocusOrder) {
    click(60, 17);  // the first box, which has the focus already
    type("abcdefgh");
    keys({"Tab"});  // into the frame's first box, not the locked one beside
    type("xy");
    keys({"Tab", "Tab"});  // past the multi-line box onto the OK button
    keys({"space"});
    EXPECT_EQ(demo->wait_for_line("click ok "), "click ok abcde|xy");
}

TEST_F(ControlsWindow, ShiftTabWalksBackAndEnterClicksTheFocusedButton) {
    keys({"shift+Tab"});  // from the first box back to the picture box
    keys({"shift+Tab"});  // the locked box
    keys({"shift+Tab"});  // the scroll bar
    keys({"shift+Tab"});  // Close
    keys({"shift+Tab"});  // OK
    keys({"Return"});
    EXPECT_EQ(demo->wait_for_line("click ok "), "click ok |");
}

TEST_F(ControlsWindow, EachArrowAndPageClickMovesTheBarOneStep) {
    // The bar: 17 x 100 at (184, 8); its arrows are 17 pixels high.
    click(192, 12);  // up arrow: toward Min
    EXPECT_EQ(demo->wait_for_line("change "), "change 9");
    click(192, 103);  // down arrow
    EXPECT_EQ(demo->wait_for_line("change "), "change 10");
    click(192, 30);  // the track above the thumb
    EXPECT_EQ(demo->wait_for_line("change "), "change 9");
    click(192, 90);  // the track below the thumb
    EXPECT_EQ(demo->wait_for_line("change "), "change 10");
}

TEST_F(ControlsWindow, TheBarStopsAtItsEnds) {
    for (int i = 0; i < 12; ++i) click(192, 103);
    for (int i = 11; i <= 20; ++i) EXPECT_EQ(demo->wait_for_line("change "), "change " + std::to_string(i));
    click(192, 103);
    click(192, 12);
    EXPECT_EQ(demo->wait_for_line("change "), "change 19");
}

TEST_F(ControlsWindow, TheCloseButtonUnloadsAndTheProgramEnds) {
    click(60, 17);
    type("hi");
    click(344, 272);
    EXPECT_EQ(demo->wait_for_line("unload "), "unload hi||one\\r\\ntwo");
    EXPECT_EQ(demo->wait_for_line("ended"), "ended");
    EXPECT_EQ(demo->wait_for_exit(), 0);
}

TEST_F(ControlsWindow, TheCloseRequestUnloadsLikeTheButton) {
    x.request_close(window);
    EXPECT_EQ(demo->wait_for_line("unload "), "unload ||one\\r\\ntwo");
    EXPECT_EQ(demo->wait_for_exit(), 0);
}

TEST_F(ControlsWindow, EscapeDoesNotCloseTheWindow) {
    keys({"Escape"});
    click(60, 17);
    type("q");
    keys({"Tab", "Tab", "Tab", "space"});
    EXPECT_EQ(demo->wait_for_line("click ok "), "click ok q|");
}

TEST_F(ControlsWindow, PicturesShowTheirPixels) {
    // Each test picture is 16 x 12, red on the left half, blue on the right.
    struct Case {
        const char* name;
        int left, top;
    };
    for (const Case& c :
         {Case{"picture box (GIF)", 216, 8}, Case{"image (PNG)", 216, 40}, Case{"image (BMP)", 240, 40}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels = x.read_pixels(window, c.left, c.top, 16, 12);
        ASSERT_EQ(pixels.size(), 16u * 12u);
        for (int row = 0; row < 12; ++row) {
            for (int col = 0; col < 16; ++col) {
                EXPECT_EQ(pixels[row * 16 + col], col < 8 ? 0xFF0000u : 0x0000FFu) << col << "," << row;
            }
        }
    }
}

TEST_F(ControlsWindow, TheLineIsDrawnAcrossTheWindow) {
    // From (8, 230) up to its end point (390, 230), which a line leaves out.
    std::vector<std::uint32_t> on = x.read_pixels(window, 7, 230, 385, 1);
    ASSERT_EQ(on.size(), 385u);
    EXPECT_EQ(on.front(), 0xFFFFFFu);
    for (int i = 1; i <= 382; ++i) EXPECT_EQ(on[i], 0x000000u) << i + 7;
    EXPECT_EQ(on[383], 0xFFFFFFu);
    std::vector<std::uint32_t> below = x.read_pixels(window, 8, 231, 382, 1);
    for (std::uint32_t pixel : below) EXPECT_EQ(pixel, 0xFFFFFFu);
}

}  // namespace
}  // namespace desktop_test
