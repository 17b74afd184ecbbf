// Copies onto window device contexts reach the X server: onto a window made
// by another process, onto the whole screen, and not at all (quietly) onto a
// window id that names nothing.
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

// The colour expected at column x, row y of the painted 4 x 3 block. Each pixel differs from the
// others, so a shifted or mirrored copy shows up; pattern(1, 2) is red 50, green 140, blue 200, or
// 0x328CC8. Over that range red reaches 130 and green 140, so neither spills out of its byte.
std::uint32_t pattern(int x, int y) {
    // RGB(40 x + 10, 60 y + 20, 200) as the server holds it: 0x00RRGGBB.
    return (static_cast<std::uint32_t>(40 * x + 10) << 16) | (static_cast<std::uint32_t>(60 * y + 20) << 8) | 200u;
}

// Holds only the X connection; each test starts the demo itself, because the window id is a
// command-line argument.
class Paint : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        ASSERT_TRUE(x.connected());
    }
    XClient x;
};

TEST_F(Paint, ACopyOntoAForeignWindowLandsInThatWindowExactly) {
    // The test's own connection makes the window, so it belongs to another process than the
    // painter and its pixels can still be read after the painter has ended.
    unsigned long target = x.create_window(300, 300, 20, 10, 0x123456);
    Process demo({demo_path(), "paint", std::to_string(target)});
    EXPECT_EQ(demo.wait_for_line("painted"), "painted 1");
    // Waiting for the exit before reading makes sure the painter has finished drawing.
    EXPECT_EQ(demo.wait_for_exit(), 0);
    std::vector<std::uint32_t> pixels = x.read_pixels(target, 0, 0, 20, 10);
    ASSERT_EQ(pixels.size(), 200u);
    for (int y = 0; y < 10; ++y) {
        for (int col = 0; col < 20; ++col) {
            // The block lands at (2, 1), covering columns 2 to 5 and rows 1 to 3; every pixel
            // around it must keep the background colour.
            bool inside = col >= 2 && col < 6 && y >= 1 && y < 4;
            EXPECT_EQ(pixels[y * 20 + col], inside ? pattern(col - 2, y - 1) : 0x123456u) << col << "," << y;
        }
    }
    x.destroy_window(target);
}

TEST_F(Paint, WindowZeroIsTheWholeScreen) {
    Process demo({demo_path(), "paint", "0"});
    EXPECT_EQ(demo.wait_for_line("painted"), "painted 1");
    EXPECT_EQ(demo.wait_for_exit(), 0);
    // The same offset (2, 1) now counts from the root window's corner, and only the block is read,
    // as the rest of the screen is not the test's to predict.
    std::vector<std::uint32_t> pixels = x.read_pixels(x.root(), 2, 1, 4, 3);
    ASSERT_EQ(pixels.size(), 12u);
    for (int y = 0; y < 3; ++y) {
        for (int col = 0; col < 4; ++col) EXPECT_EQ(pixels[y * 4 + col], pattern(col, y)) << col << "," << y;
    }
}

TEST_F(Paint, AnIdThatNamesNoWindowFailsQuietlyAndTheProgramEndsNormally) {
    for (const char* id : {"12345", "4194303", "99999999"}) {
        SCOPED_TRACE(id);
        Process demo({demo_path(), "paint", id});
        // The copy reports failure as 0, yet the process still exits normally.
        EXPECT_EQ(demo.wait_for_line("painted"), "painted 0");
        EXPECT_EQ(demo.wait_for_exit(), 0);
    }
}

TEST_F(Paint, AWindowThatGoesAwayDoesNotEndThePainter) {
    unsigned long target = x.create_window(10, 10, 8, 8, 0);
    x.destroy_window(target);
    Process demo({demo_path(), "paint", std::to_string(target)});
    // The id was valid until just before the painter started. Either result digit is accepted;
    // what counts is that the line is printed and the exit code is 0.
    EXPECT_FALSE(demo.wait_for_line("painted").empty());
    EXPECT_EQ(demo.wait_for_exit(), 0);
}

}  // namespace
}  // namespace desktop_test
