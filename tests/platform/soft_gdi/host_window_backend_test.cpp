// The backend in front of the window system while a host lends a window: its
// size as last reported, and small windows reduced by whole factors, every
// block of pixels averaged, rounded to the nearest.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/soft_gdi/host_window_backend.h"

namespace {

using pelandra::soft_gdi::HostWindowBackend;
using pelandra::soft_gdi::WindowBackend;

HWND window_of(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }

// The window system underneath: records what reaches each window.
class RecordingBackend final : public WindowBackend {
public:
    struct Put {
        HWND window;
        int x, y, width, height;
        std::vector<std::uint32_t> pixels;
    };

    HWND desktop_window() override { return window_of(1); }
    bool client_size(HWND, int& width, int& height) override {
        ++size_queries;
        width = 99;
        height = 77;
        return true;
    }
    bool put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels, int stride) override {
        Put put{window, x, y, width, height, {}};
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) put.pixels.push_back(pixels[row * stride + col]);
        puts.push_back(put);
        return true;
    }
    bool get_image(HWND, int, int, int, int, std::uint32_t*, int) override { return false; }

    std::vector<Put> puts;
    int size_queries = 0;
};

constexpr std::uintptr_t kLent = 0x400008;

TEST(HostWindowBackend, TellsTheLentWindowsSizeWithoutAskingAndOthersByAsking) {
    RecordingBackend inner;
    HostWindowBackend backend(inner);
    backend.lend(window_of(kLent), 565, 317, 1);
    int width = 0, height = 0;
    ASSERT_TRUE(backend.client_size(window_of(kLent), width, height));
    EXPECT_EQ(width, 565);
    EXPECT_EQ(height, 317);
    EXPECT_EQ(inner.size_queries, 0);
    backend.lend(window_of(kLent), 565, 317, 2);
    ASSERT_TRUE(backend.client_size(window_of(kLent), width, height));
    EXPECT_EQ(width, 1130);
    EXPECT_EQ(height, 634);
    ASSERT_TRUE(backend.client_size(window_of(0x500001), width, height));
    EXPECT_EQ(width, 99);
    EXPECT_EQ(inner.size_queries, 1);
    // Once withdrawn, the window is asked about like any other.
    backend.withdraw();
    ASSERT_TRUE(backend.client_size(window_of(kLent), width, height));
    EXPECT_EQ(width, 99);
}

TEST(HostWindowBackend, AnUnreducedWindowGetsTheRectanglesAsTheyAre) {
    RecordingBackend inner;
    HostWindowBackend backend(inner);
    backend.lend(window_of(kLent), 4, 2, 1);
    const std::uint32_t pixels[] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(backend.put_image(window_of(kLent), 1, 0, 2, 2, pixels, 3));
    ASSERT_EQ(inner.puts.size(), 1u);
    EXPECT_EQ(inner.puts[0].x, 1);
    EXPECT_EQ(inner.puts[0].width, 2);
    EXPECT_EQ(inner.puts[0].pixels, (std::vector<std::uint32_t>{1, 2, 4, 5}));
}

TEST(HostWindowBackend, HalvesEveryBlockOfTwoByTwoRoundingToTheNearest) {
    RecordingBackend inner;
    HostWindowBackend backend(inner);
    backend.lend(window_of(kLent), 2, 1, 2);  // callers see 4 x 2
    // Left block: red 0, 1, 2, 3 -> 1.5 rounds to 2; green 255 four times;
    // blue 10, 11, 11, 11 -> 10.75 rounds to 11. Right block: red 255, 0,
    // 0, 0 -> 63.75 rounds to 64; green 1, 1, 1, 2 -> 1.25 rounds to 1;
    // blue 254, 255, 255, 255 -> 254.75 rounds to 255.
    const std::uint32_t picture[] = {
        0x00FF0A, 0x01FF0B, 0xFF01FE, 0x0001FF,  //
        0x02FF0B, 0x03FF0B, 0x0001FF, 0x0002FF,
    };
    ASSERT_TRUE(backend.put_image(window_of(kLent), 0, 0, 4, 2, picture, 4));
    ASSERT_EQ(inner.puts.size(), 1u);
    EXPECT_EQ(inner.puts[0].window, window_of(kLent));
    EXPECT_EQ(inner.puts[0].x, 0);
    EXPECT_EQ(inner.puts[0].width, 2);
    EXPECT_EQ(inner.puts[0].height, 1);
    EXPECT_EQ(inner.puts[0].pixels, (std::vector<std::uint32_t>{0x02FF0B, 0x4001FF}));

    // A rectangle of one pixel changes the block it lies in, averaged with
    // the rest of the picture as it was drawn.
    const std::uint32_t white = 0xFFFFFF;
    ASSERT_TRUE(backend.put_image(window_of(kLent), 3, 1, 1, 1, &white, 1));
    ASSERT_EQ(inner.puts.size(), 2u);
    EXPECT_EQ(inner.puts[1].x, 1);
    EXPECT_EQ(inner.puts[1].width, 1);
    // Red 255, 0, 0, 255 -> 127.5 rounds to 128; green 1, 1, 1, 255 -> 64.5
    // rounds to 65; blue 254, 255, 255, 255 -> 255.
    EXPECT_EQ(inner.puts[1].pixels, (std::vector<std::uint32_t>{0x8041FF}));
}

TEST(HostWindowBackend, ReducesByLargerFactorsTheSameWay) {
    RecordingBackend inner;
    HostWindowBackend backend(inner);
    backend.lend(window_of(kLent), 1, 1, 3);  // callers see 3 x 3
    std::vector<std::uint32_t> picture(9, 0x000000);
    picture[4] = 0xFF0000 | 0x00FF00 | 0x000004;  // one pixel of nine
    ASSERT_TRUE(backend.put_image(window_of(kLent), 0, 0, 3, 3, picture.data(), 3));
    ASSERT_EQ(inner.puts.size(), 1u);
    // 255 / 9 = 28.3 -> 28; 4 / 9 = 0.44 -> 0.
    EXPECT_EQ(inner.puts[0].pixels, (std::vector<std::uint32_t>{0x1C1C00}));
}

TEST(HostWindowBackend, ARectangleOutsideThePictureReachesNothing) {
    RecordingBackend inner;
    HostWindowBackend backend(inner);
    backend.lend(window_of(kLent), 2, 2, 2);
    const std::uint32_t pixel = 0x123456;
    ASSERT_TRUE(backend.put_image(window_of(kLent), 4, 0, 1, 1, &pixel, 1));
    ASSERT_TRUE(backend.put_image(window_of(kLent), -3, -3, 2, 2, &pixel, 1));
    EXPECT_TRUE(inner.puts.empty());
}

}  // namespace
