// mGDI: making and releasing off-screen surfaces.
#include <gtest/gtest.h>

#include <functional>

#include "platform/soft_gdi/surface_access.h"
#include "sprites/mGDI.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

// Makes off-screen surfaces from a size, a file or a picture, and checks their colour depth, their
// pixels and their release. A DCBitmap record holds the context, the bitmap selected into it and
// the bitmap that one displaced; the creating routines fill it and Release empties it. A failed
// creation can leave a context in the record, so release is due after failure too. Several tests
// compare the counts of live contexts and bitmaps before and after, which shows up anything left
// behind.
int BitsPerPixel(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectA(bitmap, static_cast<int>(sizeof(BITMAP)), &description);
    return description.bmBitsPixel;
}

// Hands over the record's own fields, which come back null after a release; that is what makes a
// second call harmless.
void Release(DCBitmap& record) { ReleaseDCBitmap(record.hDC, record.hBitmap, record.hOldBitmap); }

// A surface held by an object with static storage, made before the drawing
// services were first used and released while the program ends, as a
// program's window objects do. The release must find the services intact
// (AddressSanitizer reports it at exit otherwise).
struct HeldUntilExit {
    DCBitmap record;
    ~HeldUntilExit() { Release(record); }
} g_held_until_exit;

TEST(mGDI, ASurfaceHeldUntilTheProgramEndsIsReleasedThen) {
    // Only fills the record. The release is left to the destructor of g_held_until_exit, after the
    // tests have run.
    ASSERT_TRUE(CreateDCBitmap(false, g_held_until_exit.record, 2, 2));
}

TEST(mGDI, CreateDCBitmapMakesMonochromeMasksAndScreenColourSurfaces) {
    DCBitmap mask;
    ASSERT_TRUE(CreateDCBitmap(true, mask, 4, 2));
    EXPECT_EQ(BitsPerPixel(mask.hBitmap), 1);
    EXPECT_EQ(BitsPerPixel(mask.hOldBitmap), 1);  // the initial 1 x 1 bitmap
    DCBitmap colour;
    ASSERT_TRUE(CreateDCBitmap(false, colour, 4, 2));
    EXPECT_EQ(BitsPerPixel(colour.hBitmap), 32);
    // SetPixel returns the colour only when it could set the pixel, and 3, 1 is the far corner of
    // 4 x 2, so this confirms the size as well.
    EXPECT_EQ(SetPixel(colour.hDC, 3, 1, 0x123456), 0x123456u);  // selected into its context
    Release(mask);
    Release(colour);
    EXPECT_EQ(mask.hDC, nullptr);
    EXPECT_EQ(colour.hBitmap, nullptr);
}

TEST(mGDI, CreateDCBitmapReportsFailureAndKeepsWhatItMade) {
    DCBitmap record;
    record.hBitmap = reinterpret_cast<HBITMAP>(std::uintptr_t{1});  // cleared first
    // The context is made before the negative width makes the bitmap fail, so the record ends with
    // a context and no bitmap.
    EXPECT_FALSE(CreateDCBitmap(false, record, -1, 5));
    EXPECT_NE(record.hDC, nullptr);
    EXPECT_EQ(record.hBitmap, nullptr);
    // Must cope with a record that has a context but a null bitmap.
    Release(record);
    EXPECT_EQ(record.hDC, nullptr);
}

TEST(mGDI, ReleasingWithoutAContextLeavesTheRecordAsItIs) {
    DCBitmap record;
    ASSERT_TRUE(CreateDCBitmap(false, record, 1, 1));
    HDC dc = record.hDC;
    HBITMAP bitmap = record.hBitmap;
    // Puts the first bitmap back before the context goes, so that the surface's own bitmap is
    // selected nowhere and can be deleted later.
    SelectObject(dc, record.hOldBitmap);
    DeleteDC(dc);
    record.hDC = nullptr;
    // With a null context the release stops early and does not touch the bitmap handle, even
    // though it is still valid.
    Release(record);
    EXPECT_EQ(record.hBitmap, bitmap);
    EXPECT_EQ(BitsPerPixel(bitmap), 32);  // not deleted
    // The release skipped this bitmap, so the test has to delete it or it would stay alive.
    DeleteObject(bitmap);
    // An empty record, and one released twice, do nothing.
    DCBitmap empty;
    Release(empty);
    DCBitmap twice;
    ASSERT_TRUE(CreateDCBitmap(true, twice, 2, 2));
    Release(twice);
    Release(twice);
    EXPECT_EQ(twice.hDC, nullptr);
}

TEST(mGDI, FileToDCBitmapLoadsInTheScreensFormat) {
    TempFolder folder;
    const std::string path = WriteBitmapFile(folder, "a.bmp", 2, 1, {0x0000FF, 0x00FF00});
    for (bool mask : {false, true}) {
        DCBitmap record;
        ASSERT_TRUE(FileToDCBitmap(mask, path, record));
        // The mask flag does not change the depth here: a file loaded as a mask has 32 bits too,
        // unlike a mask from CreateDCBitmap, which has 1.
        EXPECT_EQ(BitsPerPixel(record.hBitmap), 32);
        EXPECT_EQ(GetPixel(record.hDC, 0, 0), 0x0000FFu);
        EXPECT_EQ(GetPixel(record.hDC, 1, 0), 0x00FF00u);
        Release(record);
    }
    DCBitmap missing;
    // Both handles are null after this failure, so the record needs no release.
    EXPECT_FALSE(FileToDCBitmap(false, folder.file("missing.bmp"), missing));
    EXPECT_EQ(missing.hDC, nullptr);
    EXPECT_EQ(missing.hBitmap, nullptr);
}

TEST(mGDI, PictureToDCBitmapCopiesAndLeavesThePicture) {
    TestPicture colour(2, 1, {0x0000FF, 0xFFFFFF});
    TestPicture mono(2, 1, {0xFFFFFF, 0x000000}, true);
    struct Case {
        const char* name;
        // A reference, because TestPicture cannot be copied; the pictures above must outlive the
        // table.
        const TestPicture& picture;
        bool mask;
        int bits;
        Pixels expected;
    };
    // Without the mask flag the surface has 32 bits whatever the picture has; with it, the surface
    // takes the picture's own depth, 1 or 32.
    const Case cases[] = {
        {"colour", colour, false, 32, {0x0000FF, 0xFFFFFF}},
        {"monochrome into colour", mono, false, 32, {0xFFFFFF, 0x000000}},
        {"monochrome mask keeps its format", mono, true, 1, {0xFFFFFF, 0x000000}},
        {"colour mask keeps its format", colour, true, 32, {0x0000FF, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DCBitmap record;
        ASSERT_TRUE(PictureToDCBitmap(c.mask, &c.picture, record));
        EXPECT_EQ(BitsPerPixel(record.hBitmap), c.bits);
        EXPECT_EQ((Pixels{GetPixel(record.hDC, 0, 0), GetPixel(record.hDC, 1, 0)}), c.expected);
        Release(record);
        // The picture keeps its bitmap, free to be selected anywhere.
        HDC dc = CreateCompatibleDC(nullptr);
        // A bitmap can be selected into only one memory context at a time, so a null result would
        // mean that the routine had left the picture's bitmap selected elsewhere.
        EXPECT_NE(SelectObject(dc, c.picture.Handle()), nullptr);
        DeleteDC(dc);
    }
}

TEST(mGDI, PictureToDCBitmapWithoutAPictureIsObjectNotSet) {
    const std::size_t contexts = pelandra::soft_gdi::live_context_count();
    DCBitmap record;
    // The error leaves the routine early and the record is never released, so the unchanged count
    // proves that no context was left behind.
    ExpectRuntimeError(rt::ErrorKind::ObjectNotSet, [&] { PictureToDCBitmap(false, nullptr, record); });
    EXPECT_EQ(pelandra::soft_gdi::live_context_count(), contexts);
}

TEST(mGDI, FileToDCBitmapWithoutAContextKeepsNoBitmap) {
    using namespace pelandra::soft_gdi;
    TempFolder folder;
    const std::string path = WriteBitmapFile(folder, "a.bmp", 2, 1, {0x0000FF, 0x00FF00});
    for (bool mask : {false, true}) {
        SCOPED_TRACE(mask ? "mask" : "colour");
        const std::size_t bitmaps = live_bitmap_count();
        DCBitmap record;
        {
            // The limit equals the number already live, so the very next context is refused, while
            // bitmaps stay unlimited.
            HandleLimits no_more_contexts(live_context_count(), kNoHandleLimit);
            EXPECT_FALSE(FileToDCBitmap(mask, path, record));
        }
        EXPECT_EQ(record.hDC, nullptr);
        EXPECT_EQ(record.hBitmap, nullptr);
        // The record has no handle to the loaded bitmap and is not released here, so the routine
        // itself must have deleted it.
        EXPECT_EQ(live_bitmap_count(), bitmaps);
    }
}

// Every creating routine, with the system refusing each of its device
// contexts or bitmaps in turn: whatever it made goes with the record's
// release, whether the routine succeeded or not.
TEST(mGDI, ARefusedContextOrBitmapLeavesNothingBehindOnceReleased) {
    using namespace pelandra::soft_gdi;
    TempFolder folder;
    const std::string path = WriteBitmapFile(folder, "a.bmp", 2, 1, {0x0000FF, 0x00FF00});
    const TestPicture picture(2, 1, {0x0000FF, 0xFFFFFF});
    struct Routine {
        const char* name;
        std::function<bool(DCBitmap&)> make;
    };
    const Routine routines[] = {
        {"CreateDCBitmap", [](DCBitmap& r) { return CreateDCBitmap(false, r, 4, 2); }},
        {"CreateDCBitmap, mask", [](DCBitmap& r) { return CreateDCBitmap(true, r, 4, 2); }},
        {"FileToDCBitmap", [&](DCBitmap& r) { return FileToDCBitmap(false, path, r); }},
        {"FileToDCBitmap, mask", [&](DCBitmap& r) { return FileToDCBitmap(true, path, r); }},
        {"PictureToDCBitmap", [&](DCBitmap& r) { return PictureToDCBitmap(false, &picture, r); }},
        {"PictureToDCBitmap, mask", [&](DCBitmap& r) { return PictureToDCBitmap(true, &picture, r); }},
    };
    for (const Routine& routine : routines) {
        for (bool refuse_contexts : {true, false}) {
            int made = 0;
            for (std::size_t spare = 0; spare <= 3; ++spare) {
                SCOPED_TRACE(std::string(routine.name) + (refuse_contexts ? ", contexts" : ", bitmaps") +
                             " to spare: " + std::to_string(spare));
                const std::size_t contexts = live_context_count();
                const std::size_t bitmaps = live_bitmap_count();
                DCBitmap record;
                {
                    // Limits one kind at a time, counted from what is live now: with 2 live and 1
                    // to spare the limit is 3, so one more can be made and the next is refused.
                    HandleLimits limits(refuse_contexts ? contexts + spare : kNoHandleLimit,
                                        refuse_contexts ? kNoHandleLimit : bitmaps + spare);
                    made += routine.make(record) ? 1 : 0;
                }
                // Runs after the limits are lifted and whatever the routine returned, since a
                // failed one may have kept a part.
                Release(record);
                EXPECT_EQ(live_context_count(), contexts);
                EXPECT_EQ(live_bitmap_count(), bitmaps);
            }
            // Failures and successes both: the last counts leave room for all.
            EXPECT_GT(made, 0);
            // Four runs, with 0 to 3 to spare: fewer than four successes means that at least one
            // refusal really took effect.
            EXPECT_LT(made, 4);
        }
    }
}

TEST(mGDI, ManySurfacesMadeAndReleasedLeaveNothingBehind) {
    using namespace pelandra::soft_gdi;
    const std::size_t contexts = live_context_count();
    const std::size_t bitmaps = live_bitmap_count();
    // Even rounds make a mask and odd ones a colour surface, 50,000 of each. The result is ignored
    // because only the balance of the counts matters.
    for (int i = 0; i < 100000; ++i) {
        DCBitmap record;
        CreateDCBitmap(i % 2 == 0, record, 8, 8);
        Release(record);
    }
    EXPECT_EQ(live_context_count(), contexts);
    EXPECT_EQ(live_bitmap_count(), bitmaps);
}

}  // namespace
