// cBitmap: the plain off-screen surface.
#include <gtest/gtest.h>

#include "sprites/cBitmap.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

TEST(cBitmap, NewObjectIsEmpty) {
    cBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.hDC(), nullptr);
}

TEST(cBitmap, CreateAtSizeMakesAScreenColourSurface) {
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateAtSize(3, 2));
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    ASSERT_NE(bitmap.hDC(), nullptr);
    // SetPixel returns the colour really stored, so getting pure green back shows that the surface
    // is not monochrome; (2, 1) is the last pixel of a 3 x 2 surface.
    EXPECT_EQ(SetPixel(bitmap.hDC(), 2, 1, 0x00FF00), 0x00FF00u);
}

// A failed load drops the surface but not the recorded size, so a non-zero Width does not prove
// that there is something to draw; hDC does.
TEST(cBitmap, FailedLoadAfterASizeKeepsTheSizeAndDrawsNothing) {
    TempFolder folder;
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateAtSize(800, 600));
    EXPECT_FALSE(bitmap.CreateFromFile(folder.file("missing.bmp")));
    EXPECT_EQ(bitmap.hDC(), nullptr);
    EXPECT_EQ(bitmap.Width(), 800);
    EXPECT_EQ(bitmap.Height(), 600);
    TestSurface target(2, 1);
    target.fill({0x111111, 0x222222});
    bitmap.RenderBitmap(target.dc(), 0, 0);
    EXPECT_EQ(target.pixels(), (Pixels{0x111111, 0x222222}));
}

TEST(cBitmap, CreateFromFileTakesTheFilesSize) {
    TempFolder folder;
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromFile(WriteBitmapFile(folder, "p.bmp", 3, 2, Pixels(6, 0x0000FF))));
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    // A COLORREF holds red in its low byte, so 0x0000FF is red here.
    EXPECT_EQ(GetPixel(bitmap.hDC(), 2, 1), 0x0000FFu);
}

TEST(cBitmap, RenderBitmapCopiesTheWholeSurfaceClippedByTheDestination) {
    TestPicture picture(2, 1, {0x0000F0, 0x00F000});
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromPicture(&picture));
    TestSurface target(3, 1);
    target.fill({0x00000F, 0x00000F, 0x00000F});
    bitmap.RenderBitmap(target.dc(), 2, 0);  // without OpCode: SRCCOPY, clipped at the right
    EXPECT_EQ(target.pixels(), (Pixels{0x00000F, 0x00000F, 0x0000F0}));
    bitmap.RenderBitmap(target.dc(), 0, 0, SRCPAINT);
    // SRCPAINT ORs source and destination: 0x0000F0 | 0x00000F gives 0x0000FF, and 0x00F000 |
    // 0x00000F gives 0x00F00F. The third pixel lies outside the two-pixel bitmap and keeps its
    // value.
    EXPECT_EQ(target.pixels(), (Pixels{0x0000FF, 0x00F00F, 0x0000F0}));
    bitmap.RenderBitmap(target.dc(), -1, 0);
    // At x = -1 the first source pixel falls off the left edge and the second lands on pixel 0.
    EXPECT_EQ(target.pixels(), (Pixels{0x00F000, 0x00F00F, 0x0000F0}));
}

TEST(cBitmap, CreateFromPictureWithoutAPictureIsObjectNotSet) {
    cBitmap bitmap;
    // A null picture raises a runtime error instead of returning false as a missing file does.
    ExpectRuntimeError(rt::ErrorKind::ObjectNotSet, [&] { bitmap.CreateFromPicture(nullptr); });
}

}  // namespace
