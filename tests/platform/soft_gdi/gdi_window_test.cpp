// Window device contexts through a recording window backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/soft_gdi/window_backend.h"
#include "platform/win32.h"
#include "tests/platform/gdi_surface.h"

namespace {

using pelandra::soft_gdi::WindowBackend;

// One 3 x 2 window whose pixels live here, beside a root window.
class RecordingBackend : public WindowBackend {
public:
    static constexpr int kWidth = 3;
    static constexpr int kHeight = 2;
    // The handles are only compared as numbers and never followed as pointers.
    HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x500});
    HWND root = reinterpret_cast<HWND>(std::uintptr_t{0x100});
    // Row by row from the top, three to a row, as 0x00RRGGBB.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0);
    int puts = 0;

    HWND desktop_window() override { return root; }
    bool client_size(HWND w, int& width, int& height) override {
        // Refusing other handles is what makes 0x999 an unknown window in the tests below.
        if (w != window && w != root) {
            return false;
        }
        width = kWidth;
        height = kHeight;
        return true;
    }
    bool put_image(HWND w, int x, int y, int width, int height, const std::uint32_t* rows, int stride) override {
        ++puts;
        // The drawing services must clip before they call: a rectangle reaching outside the window
        // fails here rather than writing past the vector.
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + width, kWidth);
        EXPECT_LE(y + height, kHeight);
        // A put to the root window is counted and accepted, but its pixels are not kept.
        if (w != window) {
            return true;
        }
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                // The two strides differ: the source advances by the caller's stride, in pixels,
                // and the window by its own width.
                pixels[static_cast<std::size_t>((y + j) * kWidth + x + i)] = rows[j * stride + i];
            }
        }
        return true;
    }
    bool get_image(HWND w, int x, int y, int width, int height, std::uint32_t* rows, int stride) override {
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                // The root window always reads as black, since nothing is stored for it.
                rows[j * stride + i] = w == window ? pixels[static_cast<std::size_t>((y + j) * kWidth + x + i)] : 0;
            }
        }
        return true;
    }
};

class GdiWindow : public ::testing::Test {
protected:
    // The backend a window system installed, if any, comes back afterwards.
    void SetUp() override {
        m_previous = pelandra::soft_gdi::window_backend();
        pelandra::soft_gdi::set_window_backend(&m_backend);
    }
    // The backend is a member of the fixture, so the global pointer must be taken off it before
    // the fixture is destroyed.
    void TearDown() override { pelandra::soft_gdi::set_window_backend(m_previous); }
    RecordingBackend m_backend;
    WindowBackend* m_previous = nullptr;
};

TEST_F(GdiWindow, CopiesReachTheWindowClippedAndInTheScreensFormat) {
    HDC window = GetDC(m_backend.window);
    ASSERT_NE(window, nullptr);
    TestSurface surface(2, 2);
    surface.fill({0x0000FF, 0x00FF00, 0xFF0000, 0x123456});
    // Two columns from x = 2 in a window three wide: only the surface's left column lands. Its
    // pixels 0x0000FF and 0xFF0000 go to the ends of the two rows, at indices 2 and 5.
    EXPECT_TRUE(BitBlt(window, 2, 0, 2, 2, surface.dc(), 0, 0, SRCCOPY));
    // 0x00RRGGBB on the window: red 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(m_backend.pixels, (std::vector<std::uint32_t>{0, 0, 0xFF0000, 0, 0, 0x0000FF}));
    // Reading back converts the other way, from 0xFF0000 on the window to the COLORREF 0x0000FF.
    EXPECT_EQ(GetPixel(window, 2, 0), 0x0000FFu);
    EXPECT_EQ(ReleaseDC(m_backend.window, window), 1);
}

TEST_F(GdiWindow, CombiningOperationsReadTheWindowFirst) {
    HDC window = GetDC(m_backend.window);
    // A red of 0x0F in the window's order. The background colour set below is a red of 0xF0 as a
    // COLORREF, so the OR must give 0xFF0000; if the window were not read first, it would be
    // 0xF00000.
    m_backend.pixels = {0x0F0000, 0, 0, 0, 0, 0};
    TestSurface mono(1, 1, true);
    mono.fill({0xFFFFFF});
    SetBkColor(window, 0x0000F0);  // white source pixels become this colour
    EXPECT_TRUE(BitBlt(window, 0, 0, 1, 1, mono.dc(), 0, 0, SRCPAINT));
    EXPECT_EQ(m_backend.pixels[0], 0xFF0000u);
    TestSurface back(3, 2);
    EXPECT_TRUE(BitBlt(back.dc(), 0, 0, 3, 2, window, 0, 0, SRCCOPY));
    EXPECT_EQ(back.pixels()[0], 0x0000FFu);
    ReleaseDC(m_backend.window, window);
}

TEST_F(GdiWindow, DesktopIsTheRootWindowAndUnknownWindowsHaveNoContext) {
    EXPECT_EQ(GetDesktopWindow(), m_backend.root);
    // A null window asks for the screen's context, which must exist although the backend knows no
    // window 0.
    HDC root = GetDC(nullptr);
    EXPECT_NE(root, nullptr);
    ReleaseDC(nullptr, root);
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(std::uintptr_t{0x999})), nullptr);
}

TEST_F(GdiWindow, OnlyAWindowThatExistsIsAWindow) {
    EXPECT_TRUE(IsWindow(m_backend.window));
    EXPECT_TRUE(IsWindow(m_backend.root));
    // 0 stands for the screen in GetDC, but names no window.
    EXPECT_FALSE(IsWindow(nullptr));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(std::uintptr_t{0x999})));
}

TEST_F(GdiWindow, BitmapsCannotBeSelectedIntoAWindowContext) {
    HDC window = GetDC(m_backend.window);
    TestSurface surface(1, 1);
    HBITMAP bitmap = CreateCompatibleBitmap(window, 1, 1);
    // The refused bitmap was never selected, so it still belongs to the test, which deletes it.
    EXPECT_EQ(SelectObject(window, bitmap), nullptr);
    DeleteObject(bitmap);
    ReleaseDC(m_backend.window, window);
}

// A backend that lends blocks for large surfaces, in ordinary memory, and
// records what the drawing services do with them.
class LendingBackend : public RecordingBackend {
public:
    struct Lent {
        std::unique_ptr<std::uint32_t[]> pixels;
        std::size_t bytes = 0;
    };
    // Each block is held through a pointer because its address serves as the SharedBlock handle
    // and must stay the same when the vector grows.
    std::vector<std::unique_ptr<Lent>> lent;
    std::vector<std::string> log;
    // What the first pixel of the block held when a write was announced.
    std::vector<std::uint32_t> first_pixel_before_write;

    std::uint32_t* allocate_shared(std::size_t bytes, SharedBlock*& block) override {
        auto made = std::make_unique<Lent>();
        // One 32-bit element for every four bytes. The array starts zeroed, which is why the first
        // announced write finds 0.
        made->pixels = std::make_unique<std::uint32_t[]>(bytes / 4);
        made->bytes = bytes;
        block = reinterpret_cast<SharedBlock*>(made.get());
        lent.push_back(std::move(made));
        log.push_back("allocate");
        return lent.back()->pixels.get();
    }
    void release_shared(SharedBlock* block) override {
        // Only logs; the memory stays in the vector, so it remains valid after a release. At least
        // one block must be in the vector, since the first one is compared.
        log.push_back(block == reinterpret_cast<SharedBlock*>(lent.front().get()) ? "release" : "release other");
    }
    void before_writing(SharedBlock* block) override {
        log.push_back("before writing");
        // Records the value from before the write. If the announcement came after the change, the
        // new pixel would be recorded instead.
        first_pixel_before_write.push_back(reinterpret_cast<Lent*>(block)->pixels[0]);
    }
    bool put_image_from(HWND w, int x, int y, int width, int height, const std::uint32_t* rows, int stride,
                        SharedBlock* block) override {
        log.push_back(block == reinterpret_cast<SharedBlock*>(lent.front().get()) ? "put from block"
                                                                                  : "put from other");
        // Goes through the ordinary put, so the clipping checks and the put count apply here as
        // well.
        return put_image(w, x, y, width, height, rows, stride);
    }
};

TEST(GdiSharedSurface, OnlyLargeColourSurfacesLiveInTheBackendsBlocks) {
    WindowBackend* previous = pelandra::soft_gdi::window_backend();
    LendingBackend backend;
    pelandra::soft_gdi::set_window_backend(&backend);
    // The cases lie on both sides of the limit: 512 x 512 x 4 is 1048576 bytes and is lent, while
    // 511 x 512 x 4 is 1046528 and is not. The monochrome surface has over a million pixels and
    // still gets no block.
    struct Case {
        int width;
        int height;
        bool mono;
        bool lent;
    };
    // 512 x 512 colour pixels are exactly 1 MiB.
    for (const Case& c : {Case{512, 512, false, true}, Case{511, 512, false, false}, Case{1024, 1024, true, false},
                          Case{1920, 1080, false, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.mono ? " mono" : " colour"));
        // The surface of the previous case has already ended in its own scope, so its release
        // still found its block in the vector.
        backend.lent.clear();
        { TestSurface surface(c.width, c.height, c.mono); }
        EXPECT_EQ(backend.lent.size(), c.lent ? 1u : 0u);
    }
    pelandra::soft_gdi::set_window_backend(previous);
}

TEST(GdiSharedSurface, ABlocksPixelsGoToTheWindowFromItAndEveryWriteIsAnnouncedFirst) {
    WindowBackend* previous = pelandra::soft_gdi::window_backend();
    LendingBackend backend;
    pelandra::soft_gdi::set_window_backend(&backend);
    {
        // This inner scope ends both surfaces while the backend is still installed, so the release
        // reaches the log before it is checked.
        HDC window = GetDC(backend.window);
        TestSurface large(512, 512);
        TestSurface small(2, 2);
        ASSERT_EQ(backend.lent.size(), 1u);
        ASSERT_EQ(backend.log, (std::vector<std::string>{"allocate"}));
        backend.log.clear();

        // Every kind of write into the block says so before it changes a pixel.
        SetPixel(large.dc(), 0, 0, RGB(1, 2, 3));
        BitBlt(large.dc(), 0, 0, 1, 1, small.dc(), 0, 0, SRCCOPY);
        BitBlt(large.dc(), 0, 0, 1, 1, nullptr, 0, 0, WHITENESS);
        BitBlt(large.dc(), 1, 0, 2, 2, large.dc(), 0, 0, SRCCOPY);  // overlapping, within the block
        // What each announcement found: 0 in the new block, then the pixel set to RGB(1, 2, 3),
        // then the black copied from the small surface, then the white of WHITENESS.
        EXPECT_EQ(backend.first_pixel_before_write, (std::vector<std::uint32_t>{0, 0x010203, 0, 0xFFFFFF}));
        // Copies to the window name the block; copies out of it into memory
        // and writes into other surfaces do not concern it.
        BitBlt(window, 0, 0, 3, 2, large.dc(), 0, 0, SRCCOPY);
        BitBlt(small.dc(), 0, 0, 2, 2, large.dc(), 0, 0, SRCCOPY);
        BitBlt(window, 0, 0, 2, 2, small.dc(), 0, 0, SRCCOPY);
        // The small surface's copy to the window goes through put_image, which adds no log entry
        // but does count among the two puts.
        EXPECT_EQ(backend.log, (std::vector<std::string>{"before writing", "before writing", "before writing",
                                                         "before writing", "put from block"}));
        // The overlapping copy moved the old pixels 0 and 1, white and black, to 1 and 2. A plain
        // left-to-right copy would have read its own output and made pixel 2 white too.
        EXPECT_EQ(backend.pixels, (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0}));
        EXPECT_EQ(backend.puts, 2);
        // Emptied so that the final check sees only what the end of the scope causes, which must
        // be one release of the large surface's block.
        backend.log.clear();
        ReleaseDC(backend.window, window);
    }
    EXPECT_EQ(backend.log, (std::vector<std::string>{"release"}));
    pelandra::soft_gdi::set_window_backend(previous);
}

}  // namespace
