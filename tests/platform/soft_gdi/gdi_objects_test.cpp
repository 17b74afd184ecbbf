// Device contexts, bitmaps and their handles.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/soft_gdi/handle_limit.h"
#include "platform/soft_gdi/surface_access.h"
#include "platform/win32.h"
#include "tests/platform/gdi_surface.h"

namespace {

// A failed query is reported but does not stop the test; the caller then gets a description full
// of zeros.
BITMAP Describe(HGDIOBJ bitmap) {
    BITMAP description{};
    EXPECT_GT(GetObjectA(bitmap, static_cast<int>(sizeof(BITMAP)), &description), 0);
    return description;
}

TEST(GdiObjects, NewMemoryContextHoldsOneByOneMonochromeBitmapWhiteOnBlack) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetBkColor(dc), 0xFFFFFFu);
    EXPECT_EQ(GetTextColor(dc), 0x000000u);
    HBITMAP colour = CreateCompatibleBitmap(GetDC(nullptr), 2, 2);
    // The context's first bitmap can be reached only by putting another in its place, since
    // SelectObject returns the one it replaces.
    HGDIOBJ initial = SelectObject(dc, colour);
    ASSERT_NE(initial, nullptr);
    const BITMAP description = Describe(initial);
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(description.bmHeight, 1);
    EXPECT_EQ(description.bmBitsPixel, 1);
    // Putting the first bitmap back also frees the colour one, which could not be deleted while
    // selected.
    EXPECT_EQ(SelectObject(dc, initial), colour);
    EXPECT_TRUE(DeleteObject(colour));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, CompatibleBitmapTakesTheFormatOfTheContextsBitmap) {
    HDC screen = GetDC(GetDesktopWindow());
    HDC memory = CreateCompatibleDC(nullptr);
    // The memory context still holds its initial monochrome bitmap, so this one is monochrome
    // although the screen is in colour.
    HBITMAP mono = CreateCompatibleBitmap(memory, 17, 3);
    HBITMAP colour = CreateCompatibleBitmap(screen, 5, 4);
    EXPECT_EQ(Describe(mono).bmBitsPixel, 1);
    EXPECT_EQ(Describe(mono).bmWidth, 17);
    // 17 pixels of one bit need 3 bytes, which round up to 4.
    EXPECT_EQ(Describe(mono).bmWidthBytes, 4);  // rows padded to 16-bit words
    EXPECT_EQ(Describe(colour).bmBitsPixel, 32);
    EXPECT_EQ(Describe(colour).bmHeight, 4);
    // With a colour bitmap selected, a memory context makes colour bitmaps.
    HGDIOBJ old = SelectObject(memory, colour);
    HBITMAP second = CreateCompatibleBitmap(memory, 1, 1);
    EXPECT_EQ(Describe(second).bmBitsPixel, 32);
    // The colour bitmap has to leave the context before the loop below, where deleting a selected
    // bitmap would fail.
    SelectObject(memory, old);
    for (HBITMAP bitmap : {mono, colour, second}) {
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    DeleteDC(memory);
    ReleaseDC(GetDesktopWindow(), screen);
}

TEST(GdiObjects, CompatibleBitmapSizes) {
    HDC screen = GetDC(nullptr);
    HBITMAP empty = CreateCompatibleBitmap(screen, 0, 5);
    ASSERT_NE(empty, nullptr);
    // A zero side is no error: the result is a monochrome bitmap one pixel wide, whatever the
    // format of the context. Negative sides fail.
    EXPECT_EQ(Describe(empty).bmWidth, 1);
    EXPECT_EQ(Describe(empty).bmBitsPixel, 1);
    EXPECT_EQ(CreateCompatibleBitmap(screen, -1, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(screen, 5, -1), nullptr);
    DeleteObject(empty);
    ReleaseDC(nullptr, screen);
}

TEST(GdiObjects, GetObjectFillsAsMuchAsAsked) {
    TestSurface surface(7, 3);
    unsigned char bytes[sizeof(BITMAP)];
    // The marker value makes any byte the call writes too far visible.
    std::memset(bytes, 0xAB, sizeof bytes);
    EXPECT_EQ(GetObjectA(surface.bitmap(), 24, bytes), 24);
    BITMAP description{};
    // Copying into a real BITMAP avoids reading the byte array through a type it may not be
    // aligned for.
    std::memcpy(&description, bytes, 24);
    EXPECT_EQ(description.bmWidth, 7);
    EXPECT_EQ(description.bmHeight, 3);
    EXPECT_EQ(description.bmPlanes, 1);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(bytes[24], 0xAB);  // nothing written past the size given
    // A null buffer asks for the size needed. With a buffer given and a size of 0, nothing can be
    // written and the answer is 0.
    EXPECT_EQ(GetObjectA(surface.bitmap(), 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(GetObjectA(surface.bitmap(), 0, bytes), 0);
    EXPECT_EQ(GetObjectA(surface.dc(), 24, bytes), 0);  // a device context is no bitmap
}

TEST(GdiObjects, SetColoursReturnThePreviousOnes) {
    TestSurface surface(1, 1);
    // Each setter hands back what it replaces, so the chain starts from the defaults, white
    // background and black text, and then returns the value set just before.
    EXPECT_EQ(SetBkColor(surface.dc(), 0x00FF00u), 0xFFFFFFu);
    EXPECT_EQ(SetBkColor(surface.dc(), 0x123456u), 0x00FF00u);
    EXPECT_EQ(SetTextColor(surface.dc(), 0x0000FFu), 0x000000u);
    EXPECT_EQ(GetTextColor(surface.dc()), 0x0000FFu);
}

TEST(GdiObjects, PixelsRoundTripAndMonochromeReadsBlackOrWhite) {
    TestSurface colour(2, 1);
    EXPECT_EQ(SetPixel(colour.dc(), 1, 0, 0x00123456u), 0x00123456u);
    EXPECT_EQ(GetPixel(colour.dc(), 1, 0), 0x00123456u);
    // Valid columns of a surface 2 wide are 0 and 1, so this tests the first one outside, and the
    // next line tests the other edge.
    EXPECT_EQ(GetPixel(colour.dc(), 2, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(colour.dc(), -1, 0), CLR_INVALID);
    TestSurface mono(2, 1, true);
    // SetPixel returns the colour actually stored. One bit cannot hold grey, so light grey is
    // reported as white and dark grey as black.
    EXPECT_EQ(SetPixel(mono.dc(), 0, 0, 0x00C0C0C0u), 0xFFFFFFu);
    EXPECT_EQ(SetPixel(mono.dc(), 1, 0, 0x00404040u), 0x000000u);
    EXPECT_EQ(mono.pixels(), (std::vector<COLORREF>{0xFFFFFF, 0x000000}));
}

TEST(GdiObjects, SelectedBitmapCannotBeDeletedNorSelectedTwice) {
    TestSurface surface(2, 1);
    surface.fill({0x0000FF, 0x00FF00});
    EXPECT_FALSE(DeleteObject(surface.bitmap()));
    // A refused deletion must leave the bitmap intact, so its pixels are read again.
    EXPECT_EQ(surface.pixels(), (std::vector<COLORREF>{0x0000FF, 0x00FF00}));
    HDC other = CreateCompatibleDC(nullptr);
    // A bitmap belongs to at most one context at a time, and a second one is refused with null.
    EXPECT_EQ(SelectObject(other, surface.bitmap()), nullptr);
    // Selecting the bitmap a context already holds returns it unchanged.
    EXPECT_EQ(SelectObject(surface.dc(), surface.bitmap()), surface.bitmap());
    DeleteDC(other);
}

TEST(GdiObjects, DeletingTheContextUnselectsItsBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(GetDC(nullptr), 1, 1);
    SelectObject(dc, bitmap);
    // Deleting the context lets go of the bitmap but does not destroy it: the caller still owns it
    // and deletes it below. The second deletion of each handle must fail.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
}

TEST(GdiObjects, WindowContextIsReleasedOnce) {
    HDC screen = GetDC(GetDesktopWindow());
    ASSERT_NE(screen, nullptr);
    // A context obtained with GetDC goes back through ReleaseDC. The refused deletion leaves it
    // live, as the successful release on the next line shows.
    EXPECT_FALSE(DeleteDC(screen));
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), screen), 1);
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), screen), 0);
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, memory), 0);  // memory contexts are deleted, not released
    DeleteDC(memory);
}

// Every call refuses a handle that is stale, unknown or of the wrong kind.
struct BadHandle {
    const char* name;
    HDC dc;
    HBITMAP bitmap;
};

std::vector<BadHandle> BadHandles() {
    HDC dead_dc = CreateCompatibleDC(nullptr);
    DeleteDC(dead_dc);
    HBITMAP dead_bitmap = CreateCompatibleBitmap(GetDC(nullptr), 1, 1);
    DeleteObject(dead_bitmap);
    // The live objects are made after the dead ones are gone. If a freed handle value were handed
    // out again at once, the stale case would name a live object and its calls would succeed.
    HDC live_dc = CreateCompatibleDC(nullptr);  // kept alive for the wrong-kind case
    HBITMAP live_bitmap = CreateCompatibleBitmap(GetDC(nullptr), 1, 1);
    return {
        {"null", nullptr, nullptr},
        {"stale", dead_dc, dead_bitmap},
        {"unknown", reinterpret_cast<HDC>(std::uintptr_t{0x12345678}),
         reinterpret_cast<HBITMAP>(std::uintptr_t{0x9ABCDEF0})},
        {"wrong kind", reinterpret_cast<HDC>(live_bitmap), reinterpret_cast<HBITMAP>(live_dc)},
    };
}

TEST(GdiObjects, BadHandlesFailWithTheirFailureValue) {
    TestSurface good(2, 2);
    for (const BadHandle& bad : BadHandles()) {
        SCOPED_TRACE(bad.name);
        BITMAP description{};
        // Null is a valid argument here, meaning the screen, so it is left out of this one check.
        if (bad.dc != nullptr) {
            EXPECT_EQ(CreateCompatibleDC(bad.dc), nullptr);
        }
        EXPECT_EQ(CreateCompatibleBitmap(bad.dc, 1, 1), nullptr);
        EXPECT_EQ(SelectObject(bad.dc, good.bitmap()), nullptr);
        // The good context must also refuse a bad bitmap, just as a bad context refuses the good
        // bitmap above.
        EXPECT_EQ(SelectObject(good.dc(), bad.bitmap), nullptr);
        EXPECT_FALSE(DeleteObject(bad.bitmap));
        EXPECT_FALSE(DeleteDC(bad.dc));
        EXPECT_EQ(ReleaseDC(nullptr, bad.dc), 0);
        EXPECT_EQ(GetObjectA(bad.bitmap, 24, &description), 0);
        EXPECT_EQ(SetBkColor(bad.dc, 0), CLR_INVALID);
        EXPECT_EQ(SetTextColor(bad.dc, 0), CLR_INVALID);
        EXPECT_EQ(GetPixel(bad.dc, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(bad.dc, 0, 0, 0), CLR_INVALID);
        // The bad context is tried as target and then as source. SRCCOPY needs a source, so null
        // fails in both places.
        EXPECT_FALSE(BitBlt(bad.dc, 0, 0, 1, 1, good.dc(), 0, 0, SRCCOPY));
        EXPECT_FALSE(BitBlt(good.dc(), 0, 0, 1, 1, bad.dc, 0, 0, SRCCOPY));
    }
    // The good surface is still whole.
    EXPECT_EQ(GetPixel(good.dc(), 1, 1), 0u);
}

// The second number in statm is the resident size in pages, turned into KiB by the page size: with
// 4096-byte pages, 250 pages are 1000 KiB. If the file cannot be read, the result is 0.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A leak check, not a timing check: a hundred thousand surfaces made and
// released leave as many live objects as before and the memory where it was.
// The tests' limit on live objects: every call that makes a context or a
// bitmap is refused beyond it, and works again once the limit is lifted.
TEST(GdiObjects, TheHandleLimitRefusesNewObjectsUntilLifted) {
    using namespace pelandra::soft_gdi;
    // This context is made before the limit is set, because CreateCompatibleBitmap needs a valid
    // one and its refusal must come from the limit alone.
    HDC kept = CreateCompatibleDC(nullptr);
    ASSERT_NE(kept, nullptr);
    // Setting the limits to the present counts makes the very next object one too many, however
    // many earlier tests left alive.
    set_handle_limits(live_context_count(), live_bitmap_count());
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(kept, 2, 2), nullptr);
    const std::uint32_t pixel = 0;
    EXPECT_EQ(create_colour_bitmap(1, 1, &pixel, 1), nullptr);
    // Objects already made keep working.
    EXPECT_EQ(SetBkColor(kept, 0x123456), 0xFFFFFFu);
    // The limits apply to the whole program, so they must be lifted here or later tests could
    // create nothing.
    set_handle_limits(kNoHandleLimit, kNoHandleLimit);
    HBITMAP bitmap = CreateCompatibleBitmap(kept, 2, 2);
    EXPECT_NE(bitmap, nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(kept));
}

TEST(GdiObjects, CreatingAndReleasingSurfacesLosesNoMemory) {
    using namespace pelandra::soft_gdi;
    // Each round undoes its steps in reverse: the old bitmap is selected again before the new one
    // is deleted, since a selected bitmap would be refused and so lost.
    auto cycle = [](int count) {
        for (int i = 0; i < count; ++i) {
            HDC screen = GetDC(GetDesktopWindow());
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
            HGDIOBJ old = SelectObject(dc, bitmap);
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
            ReleaseDC(GetDesktopWindow(), screen);
        }
    };
    cycle(1000);  // let the tables and the allocator settle
    // The counts are compared with this baseline and not with zero, because other tests may have
    // left objects alive.
    const std::size_t contexts = live_context_count();
    const std::size_t bitmaps = live_bitmap_count();
    // One surface takes 64 x 64 x 4 bytes, or 16 KiB, so the 8 MiB allowed below would be reached
    // by losing 512 of the 100000.
    const long before = ResidentKilobytes();
    cycle(100000);
    EXPECT_EQ(live_context_count(), contexts);
    EXPECT_EQ(live_bitmap_count(), bitmaps);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so the process grows
    // whatever the code does; its leak checker watches for lost memory here.
    GTEST_SKIP() << "resident size is not meaningful under AddressSanitizer";
#endif
    // 100000 lost 64 x 64 surfaces would be 1.6 GB; a few MB is noise.
    EXPECT_LT(ResidentKilobytes() - before, 8 * 1024);
}

}  // namespace
