// The backend in front of the window system while a host lends a window: its
// size as last reported, and the pixels passed on as they are, whatever its
// size.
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
    // Holds its own copy of the pixels, because the caller's buffer need not outlive the put.
    struct Put {
        HWND window;
        int x, y, width, height;
        std::vector<std::uint32_t> pixels;
    };

    HWND desktop_window() override { return window_of(1); }
    bool client_size(HWND, int& width, int& height) override {
        // Every window gets the same 99 x 77, unlike any lent size, so an answer shows who gave
        // it, and the count shows whether this backend was asked at all.
        ++size_queries;
        width = 99;
        height = 77;
        return true;
    }
    bool put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels, int stride) override {
        Put put{window, x, y, width, height, {}};
        // Stores just the rectangle, row after row, leaving out the pixels that the stride skips.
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
    backend.lend(window_of(kLent), 565, 317);
    int width = 0, height = 0;
    ASSERT_TRUE(backend.client_size(window_of(kLent), width, height));
    EXPECT_EQ(width, 565);
    EXPECT_EQ(height, 317);
    EXPECT_EQ(inner.size_queries, 0);
    // Lending the same window again replaces its size, and the answer still comes without a query.
    backend.lend(window_of(kLent), 200, 150);
    ASSERT_TRUE(backend.client_size(window_of(kLent), width, height));
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 150);
    ASSERT_TRUE(backend.client_size(window_of(0x500001), width, height));
    EXPECT_EQ(width, 99);
    EXPECT_EQ(inner.size_queries, 1);
    // Once withdrawn, the window is asked about like any other.
    backend.withdraw();
    ASSERT_TRUE(backend.client_size(window_of(kLent), width, height));
    EXPECT_EQ(width, 99);
}

TEST(HostWindowBackend, ASmallWindowGetsTheRectanglesAsTheyAre) {
    RecordingBackend inner;
    HostWindowBackend backend(inner);
    backend.lend(window_of(kLent), 4, 2);
    const std::uint32_t pixels[] = {1, 2, 3, 4, 5, 6};
    // The rows start at elements 0 and 3, so the rectangle holds 1, 2 and 4, 5, while 3 and 6 are
    // skipped. The x of 1 is a place in the window and does not shift the reading of the buffer.
    ASSERT_TRUE(backend.put_image(window_of(kLent), 1, 0, 2, 2, pixels, 3));
    ASSERT_EQ(inner.puts.size(), 1u);
    EXPECT_EQ(inner.puts[0].x, 1);
    EXPECT_EQ(inner.puts[0].width, 2);
    EXPECT_EQ(inner.puts[0].pixels, (std::vector<std::uint32_t>{1, 2, 4, 5}));
}

}  // namespace
