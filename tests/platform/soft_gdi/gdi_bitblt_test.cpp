// BitBlt: raster operations, colour/monochrome conversions, clipping and
// overlapping copies, asserted pixel by pixel on tiny surfaces.
#include <gtest/gtest.h>

#include "platform/soft_gdi/window_backend.h"
#include "platform/win32.h"
#include "tests/platform/gdi_surface.h"

namespace {

using Pixels = std::vector<COLORREF>;

// Expected pixels run left to right, then top to bottom, in the order that fill takes and pixels()
// returns them.
struct RopCase {
    const char* name;
    DWORD rop;
    Pixels expected;
};

TEST(GdiBitBlt, RasterOperationsOnColour) {
    // The pairs have separate bits, complementary colours, equal values and the two extremes. In
    // the first, 0xF0 with 0x0F gives 0xFF for both OR and XOR but 0 for AND; in the third, equal
    // values vanish under XOR and survive the other two.
    const Pixels target{0x0000F0, 0x00FF00, 0x123456, 0xFFFFFF};
    const Pixels source{0x00000F, 0xFF00FF, 0x123456, 0x000000};
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, {0x00000F, 0xFF00FF, 0x123456, 0x000000}},
        {"SRCPAINT", SRCPAINT, {0x0000FF, 0xFFFFFF, 0x123456, 0xFFFFFF}},
        {"SRCAND", SRCAND, {0x000000, 0x000000, 0x123456, 0x000000}},
        {"SRCINVERT", SRCINVERT, {0x0000FF, 0xFFFFFF, 0x000000, 0xFFFFFF}},
        {"WHITENESS", WHITENESS, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {"BLACKNESS", BLACKNESS, {0x000000, 0x000000, 0x000000, 0x000000}},
    };
    for (const RopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new surfaces, because the operation combines with what the target already
        // holds and an earlier result would alter the next.
        TestSurface to(2, 2);
        TestSurface from(2, 2);
        to.fill(target);
        from.fill(source);
        EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 2, 2, from.dc(), 0, 0, c.rop));
        EXPECT_EQ(to.pixels(), c.expected);
        // A blit must leave its source as it was, whatever the operation.
        EXPECT_EQ(from.pixels(), source);
    }
}

TEST(GdiBitBlt, RasterOperationsOnMonochrome) {
    // The four columns cover each pairing of target and source: 1 with 1, 1 with 0, 0 with 1, and
    // 0 with 0. The expected lists are therefore full truth tables; XOR, for example, gives 0, 1,
    // 1, 0.
    const Pixels target{0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000};
    const Pixels source{0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000};
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, {0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}},
        {"SRCPAINT", SRCPAINT, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000}},
        {"SRCAND", SRCAND, {0xFFFFFF, 0x000000, 0x000000, 0x000000}},
        {"SRCINVERT", SRCINVERT, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}},
        {"WHITENESS", WHITENESS, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {"BLACKNESS", BLACKNESS, {0x000000, 0x000000, 0x000000, 0x000000}},
    };
    for (const RopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument makes the surface monochrome.
        TestSurface to(4, 1, true);
        TestSurface from(4, 1, true);
        to.fill(target);
        from.fill(source);
        EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 4, 1, from.dc(), 0, 0, c.rop));
        EXPECT_EQ(to.pixels(), c.expected);
    }
}

TEST(GdiBitBlt, OtherRasterCodesFailAndDrawNothing) {
    TestSurface to(2, 1);
    TestSurface from(2, 1);
    to.fill({0x111111, 0x222222});
    from.fill({0x333333, 0x444444});
    for (DWORD rop : {0x00550009u /* DSTINVERT */, 0x00330008u /* NOTSRCCOPY */, 0x005A0049u /* PATINVERT */, 0u}) {
        EXPECT_FALSE(BitBlt(to.dc(), 0, 0, 2, 1, from.dc(), 0, 0, rop)) << std::hex << rop;
    }
    EXPECT_EQ(to.pixels(), (Pixels{0x111111, 0x222222}));
}

TEST(GdiBitBlt, FillsNeedNoSource) {
    TestSurface to(2, 1);
    // The result of WHITENESS and BLACKNESS does not depend on a source, so a null source context
    // is accepted for them.
    EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 2, 1, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(to.pixels(), (Pixels{0xFFFFFF, 0xFFFFFF}));
    EXPECT_TRUE(BitBlt(to.dc(), 1, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(to.pixels(), (Pixels{0xFFFFFF, 0x000000}));
    // SRCCOPY reads its source, so the same null context makes the call fail.
    EXPECT_FALSE(BitBlt(to.dc(), 0, 0, 2, 1, nullptr, 0, 0, SRCCOPY));
}

// Colour to monochrome: the source context's background colour gives 1
// (white), every other colour 0; the raster operation then applies in
// monochrome.
TEST(GdiBitBlt, ColourToMonochromeUsesTheSourceBackground) {
    TestSurface from(4, 1);
    // 0x00FE00 is one step from the green chosen as background below, which checks that the match
    // is exact and not by nearness.
    from.fill({0x00FF00, 0xFFFFFF, 0x00FE00, 0x000000});
    TestSurface to(4, 1, true);
    EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 4, 1, from.dc(), 0, 0, SRCCOPY));
    // A new context has a white background, so only the white pixel becomes 1. The bright green
    // one becomes 0, which a brightness threshold might not give.
    EXPECT_EQ(to.pixels(), (Pixels{0x000000, 0xFFFFFF, 0x000000, 0x000000}));
    SetBkColor(from.dc(), 0x00FF00);
    SetBkColor(to.dc(), 0x0000FF);  // the target's colours play no part
    EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 4, 1, from.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(to.pixels(), (Pixels{0xFFFFFF, 0x000000, 0x000000, 0x000000}));
    // With green as background the source converts to 1, 0, 0, 0. XOR with the target's 1, 1, 0, 0
    // gives 0, 1, 0, 0, so the conversion must come before the operation.
    to.fill({0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000});
    EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 4, 1, from.dc(), 0, 0, SRCINVERT));
    EXPECT_EQ(to.pixels(), (Pixels{0x000000, 0xFFFFFF, 0x000000, 0x000000}));
}

// Monochrome to colour: 1 gives the target's background colour, 0 its text
// colour; the source context's colours play no part.
TEST(GdiBitBlt, MonochromeToColourUsesTheTargetColours) {
    TestSurface from(2, 1, true);
    from.fill({0xFFFFFF, 0x000000});
    SetBkColor(from.dc(), 0x00FF00);
    // Both source colours are set to green, so if either were used, green would show up in the
    // results.
    SetTextColor(from.dc(), 0x00FF00);
    TestSurface to(2, 1);
    to.fill({0x101010, 0x101010});
    EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 2, 1, from.dc(), 0, 0, SRCCOPY));
    // These are the defaults of a new context: a white background for 1 and black text for 0.
    EXPECT_EQ(to.pixels(), (Pixels{0xFFFFFF, 0x000000}));
    SetBkColor(to.dc(), 0x0000FF);
    SetTextColor(to.dc(), 0xFF0000);
    EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 2, 1, from.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(to.pixels(), (Pixels{0x0000FF, 0xFF0000}));
    // The bits become full colours first and are then combined: 0x00F000 | 0x0000FF is 0x00F0FF,
    // and 0x00F000 | 0xFF0000 is 0xFFF000.
    to.fill({0x00F000, 0x00F000});
    EXPECT_TRUE(BitBlt(to.dc(), 0, 0, 2, 1, from.dc(), 0, 0, SRCPAINT));
    EXPECT_EQ(to.pixels(), (Pixels{0x00F0FF, 0xFFF000}));
}

struct ClipCase {
    const char* name;
    // The target corner comes first, then the size, then the source corner, as in the call to
    // BitBlt.
    int x, y, cx, cy, x1, y1;
    Pixels expected;  // the 3 x 2 target after copying onto all-zero pixels
};

// The source is 3 x 2, pixels 1..6; the target 3 x 2, all 0.
TEST(GdiBitBlt, ClipsAtTheTargetsAndTheSourcesEdges) {
    // Clipping one side shifts the other by the same amount. With the target at -1, -1, its pixel
    // (0, 0) takes source (1, 1), which is 5. Parts with no source pixel keep their old value.
    // Near the limits, position plus size exceeds 32 bits, so a plain int sum would overflow.
    const ClipCase cases[] = {
        {"whole", 0, 0, 3, 2, 0, 0, {1, 2, 3, 4, 5, 6}},
        {"negative target position", -1, -1, 3, 2, 0, 0, {5, 6, 0, 0, 0, 0}},
        {"past the target's right and bottom", 2, 1, 5, 5, 0, 0, {0, 0, 0, 0, 0, 1}},
        {"negative source position", 0, 0, 3, 2, -1, -1, {0, 0, 0, 0, 1, 2}},
        {"past the source's right edge", 0, 0, 3, 2, 2, 0, {3, 0, 0, 6, 0, 0}},
        {"wholly outside the target", 3, 0, 3, 2, 0, 0, {0, 0, 0, 0, 0, 0}},
        {"wholly outside the source", 0, 0, 3, 2, 0, 2, {0, 0, 0, 0, 0, 0}},
        {"far outside, near the 32-bit limits",
         2147483600,
         -2147483600,
         2147483647,
         2147483647,
         0,
         0,
         {0, 0, 0, 0, 0, 0}},
        {"zero size", 0, 0, 0, 2, 0, 0, {0, 0, 0, 0, 0, 0}},
        {"negative size", 0, 0, -3, 2, 0, 0, {0, 0, 0, 0, 0, 0}},
    };
    TestSurface from(3, 2);
    from.fill({1, 2, 3, 4, 5, 6});
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface to(3, 2);
        to.fill_all(0);
        // The call succeeds even when clipping leaves nothing to draw, including for zero and
        // negative sizes.
        EXPECT_TRUE(BitBlt(to.dc(), c.x, c.y, c.cx, c.cy, from.dc(), c.x1, c.y1, SRCCOPY));
        EXPECT_EQ(to.pixels(), c.expected);
    }
}

struct OverlapCase {
    const char* name;
    int width, height;  // of the surface, whose pixels are 1, 2, 3, ...
    int x, y, cx, cy, x1, y1;
    DWORD rop;
    Pixels expected;
};

TEST(GdiBitBlt, OverlappingCopiesWithinOneSurfaceReadTheUntouchedPicture) {
    // Going right by one, a plain left-to-right loop would read pixels it had just written and
    // give 1, 1, 1, 1 instead of 1, 1, 2, 3. Going left, the opposite order fails in the same way.
    // For XOR the third pixel must be 3 ^ 2; reading the new neighbour would make it 3 ^ 3.
    const OverlapCase cases[] = {
        {"right by one", 4, 1, 1, 0, 3, 1, 0, 0, SRCCOPY, {1, 1, 2, 3}},
        {"left by one", 4, 1, 0, 0, 3, 1, 1, 0, SRCCOPY, {2, 3, 4, 4}},
        {"down by one", 1, 4, 0, 1, 1, 3, 0, 0, SRCCOPY, {1, 1, 2, 3}},
        {"up by one", 1, 4, 0, 0, 1, 3, 0, 1, SRCCOPY, {2, 3, 4, 4}},
        {"down and right", 3, 3, 1, 1, 2, 2, 0, 0, SRCCOPY, {1, 2, 3, 4, 1, 2, 7, 4, 5}},
        {"right by one, xor", 4, 1, 1, 0, 3, 1, 0, 0, SRCINVERT, {1, 2 ^ 1, 3 ^ 2, 4 ^ 3}},
        {"down by one, or", 1, 4, 0, 1, 1, 3, 0, 0, SRCPAINT, {1, 2 | 1, 3 | 2, 4 | 3}},
        {"onto itself, xor", 4, 1, 0, 0, 3, 1, 0, 0, SRCINVERT, {0, 0, 0, 4}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface surface(c.width, c.height);
        Pixels start;
        // Each pixel holds its own number, so a wrong result shows where its value was read from.
        for (int i = 1; i <= c.width * c.height; ++i) {
            start.push_back(static_cast<COLORREF>(i));
        }
        surface.fill(start);
        EXPECT_TRUE(BitBlt(surface.dc(), c.x, c.y, c.cx, c.cy, surface.dc(), c.x1, c.y1, c.rop));
        EXPECT_EQ(surface.pixels(), c.expected);
    }
}

TEST(GdiBitBlt, OverlappingMonochromeCopy) {
    TestSurface surface(4, 1, true);
    surface.fill({0xFFFFFF, 0, 0xFFFFFF, 0});
    // The pattern 1, 0, 1, 0 moves right by one and gives 1, 1, 0, 1. Reading pixels already
    // written would turn the whole row white.
    EXPECT_TRUE(BitBlt(surface.dc(), 1, 0, 3, 1, surface.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(surface.pixels(), (Pixels{0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF}));
}

TEST(GdiBitBlt, TheHeadlessScreenTakesCopiesAndReadsBlack) {
    // Without a window system, whether or not another test attached one.
    pelandra::soft_gdi::WindowBackend* attached = pelandra::soft_gdi::window_backend();
    // The backend is shared by the whole program, so the one that was attached is kept and set
    // again at the end.
    pelandra::soft_gdi::set_window_backend(nullptr);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    TestSurface surface(2, 1);
    surface.fill({0x123456, 0x654321});
    // The copy starts at the last column and row of a 1920 x 1080 screen, so one of its two pixels
    // is cut off and the call still succeeds.
    EXPECT_TRUE(BitBlt(screen, 1919, 1079, 2, 1, surface.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(screen, 0, 0, 2, 1, surface.dc(), 0, 0, SRCPAINT));
    // Only column 1919 exists on the screen, so the first pixel turns black and the second keeps
    // 0x654321.
    EXPECT_TRUE(BitBlt(surface.dc(), 0, 0, 2, 1, screen, 1919, 0, SRCCOPY));
    EXPECT_EQ(surface.pixels(), (Pixels{0x000000, 0x654321}));  // one pixel of the screen, clipped
    ReleaseDC(nullptr, screen);
    pelandra::soft_gdi::set_window_backend(attached);
}

}  // namespace
