// A sprite's draw: a monochrome mask ORed onto a colour bitmap, then the
// colour picture ANDed onto it. Whatever comes between or after the two
// copies, every pixel must be what the two copies give one after the other,
// whether they ran as two passes or as one.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/soft_gdi/surface_access.h"
#include "platform/soft_gdi/window_backend.h"
#include "platform/win32.h"
#include "tests/platform/gdi_surface.h"

namespace {

using Pixels = std::vector<COLORREF>;

constexpr int kWidth = 4;
constexpr int kHeight = 2;

// Eight pixels in reading order, four to a row, each a COLORREF 0x00BBGGRR. The arrays below use
// the same order, so one index names the same place in all of them.
const Pixels kScene{0x102030, 0x405060, 0x708090, 0xA0B0C0, 0x0F0F0F, 0xF0F0F0, 0x00FF00, 0x123456};
const Pixels kMask{0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0};
// White exactly where kMask is white, at indices 0, 3 and 5, so those pixels end white after both
// copies. Elsewhere the scene is ANDed with the picture: index 1 gives 0x405060 & 0x3344FF =
// 0x004060.
const Pixels kPicture{0xFFFFFF, 0x3344FF, 0x55AA00, 0xFFFFFF, 0x998877, 0xFFFFFF, 0x00FFFF, 0xFF00FF};

// The OR of the mask (1 white, 0 black on the target) over `x`..`x + width`
// of every row, and then the AND of the picture there.
Pixels Painted(const Pixels& scene, int x, int width) {
    Pixels out = scene;
    for (int y = 0; y < kHeight; ++y) {
        for (int i = x; i < x + width; ++i) {
            const auto at = static_cast<std::size_t>(y * kWidth + i);
            // ORing with white makes the pixel white whatever it held, and ORing with 0 keeps it.
            out[at] |= kMask[at] != 0 ? 0xFFFFFFu : 0u;
        }
    }
    return out;
}
Pixels Anded(const Pixels& scene, const Pixels& picture, int x, int width) {
    Pixels out = scene;
    for (int y = 0; y < kHeight; ++y) {
        for (int i = x; i < x + width; ++i) {
            const auto at = static_cast<std::size_t>(y * kWidth + i);
            out[at] &= picture[at];
        }
    }
    return out;
}

// The surfaces are built with the fixture and filled by SetUp, which some tests call again to
// start a second round from fresh pixels. No test sets the scene's text or background colour, so
// the expected values rely on mask zeros drawing black and ones drawing white.
struct GdiMaskedDraw : ::testing::Test {
    TestSurface scene{kWidth, kHeight};
    TestSurface mask{kWidth, kHeight, true};
    TestSurface picture{kWidth, kHeight};
    void SetUp() override {
        scene.fill(kScene);
        mask.fill(kMask);
        picture.fill(kPicture);
    }
    // Source and target start at the same column, so a pixel of the mask falls on the scene pixel
    // with the same index, as Painted assumes.
    BOOL Paint(int x = 0, int width = kWidth) {
        return BitBlt(scene.dc(), x, 0, width, kHeight, mask.dc(), x, 0, SRCPAINT);
    }
};

TEST_F(GdiMaskedDraw, TheAndOverTheSameRectangleGivesBothCopies) {
    ASSERT_TRUE(Paint());
    ASSERT_TRUE(BitBlt(scene.dc(), 0, 0, kWidth, kHeight, picture.dc(), 0, 0, SRCAND));
    EXPECT_EQ(scene.pixels(), Anded(Painted(kScene, 0, kWidth), kPicture, 0, kWidth));
    // Both sources must come out unchanged, however the two copies were carried out.
    EXPECT_EQ(mask.pixels(), kMask);
    EXPECT_EQ(picture.pixels(), kPicture);
}

TEST_F(GdiMaskedDraw, TheOrShowsAloneToEveryReader) {
    ASSERT_TRUE(Paint());
    const Pixels painted = Painted(kScene, 0, kWidth);
    // Read through the direct view first: nothing else ran before it.
    pelandra::soft_gdi::SurfaceView view;
    ASSERT_TRUE(pelandra::soft_gdi::view_context(scene.dc(), view));
    EXPECT_EQ(view.colour[0], 0xFFFFFFu);
    // The view holds 0x00RRGGBB, so the scene's COLORREF 0x405060, which the OR left alone,
    // appears with its outer bytes swapped.
    EXPECT_EQ(view.colour[1], 0x605040u);
    EXPECT_EQ(scene.pixels(), painted);

    TestSurface copy(kWidth, kHeight);
    // ORing the same mask a second time changes nothing, so the painted pixels computed above are
    // still the right expectation.
    ASSERT_TRUE(Paint());
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, kWidth, kHeight, scene.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(copy.pixels(), painted);
}

TEST_F(GdiMaskedDraw, AnAndOverAnotherRectangleFollowsTheWholeOr) {
    ASSERT_TRUE(Paint());
    // The AND covers columns 1 and 2 only. Columns 0 and 3 must still show the OR, so an OR that
    // is combined with the AND just inside the smaller rectangle would fail here.
    ASSERT_TRUE(BitBlt(scene.dc(), 1, 0, 2, kHeight, picture.dc(), 1, 0, SRCAND));
    EXPECT_EQ(scene.pixels(), Anded(Painted(kScene, 0, kWidth), kPicture, 1, 2));

    SetUp();
    // The opposite case: the OR is the narrow one, and columns 0 and 3 take the AND on unpainted
    // scene pixels.
    ASSERT_TRUE(Paint(1, 2));
    ASSERT_TRUE(BitBlt(scene.dc(), 0, 0, kWidth, kHeight, picture.dc(), 0, 0, SRCAND));
    EXPECT_EQ(scene.pixels(), Anded(Painted(kScene, 1, 2), kPicture, 0, kWidth));
}

TEST_F(GdiMaskedDraw, AnAndThatReadsThePaintedBitmapReadsItPainted) {
    ASSERT_TRUE(Paint(0, 2));
    // Columns 2 and 3 take the AND of columns 0 and 1, which the OR changed.
    ASSERT_TRUE(BitBlt(scene.dc(), 2, 0, 2, kHeight, scene.dc(), 0, 0, SRCAND));
    const Pixels painted = Painted(kScene, 0, 2);
    Pixels expected = painted;
    for (int y = 0; y < kHeight; ++y) {
        for (int i = 2; i < 4; ++i) {
            // In the first row, index 3 becomes 0xA0B0C0 & 0x405060 = 0x001040. Index 2 meets the
            // painted white of index 0 and stays 0x708090; with the unpainted 0x102030 it would be
            // 0x100010.
            expected[static_cast<std::size_t>(y * kWidth + i)] &= painted[static_cast<std::size_t>(y * kWidth + i - 2)];
        }
    }
    EXPECT_EQ(scene.pixels(), expected);
}

TEST_F(GdiMaskedDraw, AnAndOntoAnotherBitmapLeavesTheOrInPlace) {
    TestSurface other(kWidth, kHeight);
    other.fill(kScene);
    ASSERT_TRUE(Paint());
    // The AND has the same rectangle and picture as a sprite's second copy but another target, so
    // it must work on unpainted pixels and leave the scene's OR alone.
    ASSERT_TRUE(BitBlt(other.dc(), 0, 0, kWidth, kHeight, picture.dc(), 0, 0, SRCAND));
    EXPECT_EQ(other.pixels(), Anded(kScene, kPicture, 0, kWidth));
    EXPECT_EQ(scene.pixels(), Painted(kScene, 0, kWidth));
}

TEST_F(GdiMaskedDraw, TheOrUsesTheMaskAsItWasWhenItWasAskedFor) {
    ASSERT_TRUE(Paint());
    // This pixel is 0 in kMask. If the OR used the changed mask, index 1 would end as 0x3344FF
    // instead of 0x004060.
    SetPixel(mask.dc(), 1, 0, 0xFFFFFF);
    ASSERT_TRUE(BitBlt(scene.dc(), 0, 0, kWidth, kHeight, picture.dc(), 0, 0, SRCAND));
    EXPECT_EQ(scene.pixels(), Anded(Painted(kScene, 0, kWidth), kPicture, 0, kWidth));

    // A mask whose bitmap is deleted before the AND.
    SetUp();
    // Held by pointer so that the surface can end between the two copies, before the AND is asked
    // for.
    TestSurface* gone = new TestSurface(kWidth, kHeight, true);
    gone->fill(kMask);
    ASSERT_TRUE(BitBlt(scene.dc(), 0, 0, kWidth, kHeight, gone->dc(), 0, 0, SRCPAINT));
    delete gone;
    ASSERT_TRUE(BitBlt(scene.dc(), 0, 0, kWidth, kHeight, picture.dc(), 0, 0, SRCAND));
    EXPECT_EQ(scene.pixels(), Anded(Painted(kScene, 0, kWidth), kPicture, 0, kWidth));
}

// A window that keeps the pixels copied onto it.
class KeepingWindow : public pelandra::soft_gdi::WindowBackend {
public:
    // The previous backend is read in the initialiser, before the body installs this one. The
    // destructor puts it back, so the object must outlive the use of its window, and a copy would
    // restore the backend twice.
    KeepingWindow() : m_previous(pelandra::soft_gdi::window_backend()) { pelandra::soft_gdi::set_window_backend(this); }
    ~KeepingWindow() override { pelandra::soft_gdi::set_window_backend(m_previous); }
    KeepingWindow(const KeepingWindow&) = delete;
    KeepingWindow& operator=(const KeepingWindow&) = delete;

    HWND window() const { return reinterpret_cast<HWND>(std::uintptr_t{0x710}); }
    const Pixels& shown() const { return m_shown; }

    HWND desktop_window() override { return window(); }
    bool client_size(HWND, int& width, int& height) override {
        width = kWidth;
        height = kHeight;
        return true;
    }
    bool put_image(HWND, int x, int y, int width, int height, const std::uint32_t* pixels, int stride) override {
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                // The stride counts pixels, not bytes. The incoming 0x00RRGGBB value is turned
                // into a COLORREF so that it compares with the other arrays: 0x605040 is kept as
                // 0x405060.
                const std::uint32_t p = pixels[row * stride + col];
                m_shown[static_cast<std::size_t>((y + row) * kWidth + x + col)] =
                    ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
            }
        }
        return true;
    }
    // Reports success without filling the buffer; the one test with this window only copies onto
    // it with SRCCOPY, whose result does not depend on what the window held.
    bool get_image(HWND, int, int, int, int, std::uint32_t*, int) override { return true; }

private:
    Pixels m_shown = Pixels(static_cast<std::size_t>(kWidth * kHeight), 0);
    pelandra::soft_gdi::WindowBackend* m_previous;
};

TEST_F(GdiMaskedDraw, AWindowCopiedFromThePaintedBitmapShowsTheOr) {
    // Must be installed before GetDC, which is asked for this backend's window handle.
    KeepingWindow window;
    HDC screen = GetDC(window.window());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Paint());
    ASSERT_TRUE(BitBlt(screen, 0, 0, kWidth, kHeight, scene.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(window.shown(), Painted(kScene, 0, kWidth));
    ReleaseDC(window.window(), screen);
}

}  // namespace
