// cSpriteBitmaps: sheets, masks, cells and transparent drawing.
#include <gtest/gtest.h>

#include "sprites/cSpriteBitmaps.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

// What lies beneath on the destination: every pixel a different colour,
// white and black among them.
const Pixels kBeneath = {0x102030, 0x405060, kWhite, kBlack, kBlack, kWhite, 0x708090, 0xA0B0C0};

// Draws cell 1 over kBeneath and returns what is then on the destination. The tests call it with
// use_build both false and true and expect the same pixels, so the flag must not change the
// outcome.
Pixels Drawn(cSpriteBitmaps& sheet, bool use_build) {
    TestSurface target(4, 2);
    target.fill(kBeneath);
    sheet.TransparentDraw(target.dc(), 0, 0, 1, use_build);
    return target.pixels();
}

// Shows the colours the sheet itself holds, without the mask. The target needs no fill, because
// with a 1 x 1 grid the single 4 x 2 cell covers all of it.
Pixels Opaque(cSpriteBitmaps& sheet) {
    TestSurface target(4, 2);
    sheet.DirectBltSprite(target.dc(), 0, 0, 1);
    return target.pixels();
}

TEST(cSpriteBitmaps, MaskFromPureGreenWhitensTheSheetAndLetsGreenThrough) {
    TempFolder folder;
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromFile(WriteBitmapFile(folder, "s.bmp", 4, 2, kSheet), 1, 1, "", 0x00FF00));
    // Pixels 0, 3 and 6 were green and are now white in the sheet itself. Pixel 1 was white from
    // the start, so only the mask can tell it from a transparent one.
    EXPECT_EQ(Opaque(sheet), (Pixels{kWhite, kWhite, kRed, kWhite, kBlack, kBlue, kWhite, 0x808080}));
    // Green pixels show the destination; every other pixel, white included, is
    // the sheet's whatever lay beneath.
    const Pixels expected = {0x102030, kWhite, kRed, kBlack, kBlack, kBlue, 0x708090, 0x808080};
    EXPECT_EQ(Drawn(sheet, false), expected);
    EXPECT_EQ(Drawn(sheet, true), expected);
}

TEST(cSpriteBitmaps, MaskFromWhiteLeavesTheSheetAndLetsWhiteThrough) {
    TempFolder folder;
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromFile(WriteBitmapFile(folder, "s.bmp", 4, 2, kSheet), 1, 1));
    EXPECT_EQ(Opaque(sheet), kSheet);
    // Only pixel 1 of the sheet is white, so only there does the destination's 0x405060 show;
    // green is now an ordinary colour.
    const Pixels expected = {kGreen, 0x405060, kRed, kGreen, kBlack, kBlue, kGreen, 0x808080};
    EXPECT_EQ(Drawn(sheet, false), expected);
    EXPECT_EQ(Drawn(sheet, true), expected);
}

TEST(cSpriteBitmaps, MaskFromAPictureIsUsedAsGiven) {
    // The sheet is white where the mask is 0, as a given mask requires.
    TestPicture picture(2, 1, {kWhite, kRed});
    // Black in the mask lets the destination through and white shows the sheet: 0x123456 stays at
    // pixel 0, and red replaces 0x654321 at pixel 1.
    TestPicture mask(2, 1, {kBlack, kWhite}, true);
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromPicture(&picture, 1, 1, &mask, 0x00FF00));
    TestSurface target(2, 1);
    target.fill({0x123456, 0x654321});
    sheet.TransparentDraw(target.dc(), 0, 0, 1, false);
    EXPECT_EQ(target.pixels(), (Pixels{0x123456, kRed}));
}

TEST(cSpriteBitmaps, TransparentDrawIsClippedAtTheDestinationsEdges) {
    TestPicture picture(2, 2, {kRed, kGreen, kBlue, kRed});
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromPicture(&picture, 1, 1, nullptr, 0x00FF00));
    for (bool use_build : {false, true}) {
        TestSurface target(2, 2);
        target.fill_all(0x333333);
        // Drawn at (1, -1), the top row (red, green) falls above the target. Of the bottom row,
        // blue lands on (1, 0) and red falls off the right edge, so one pixel changes.
        sheet.TransparentDraw(target.dc(), 1, -1, 1, use_build);
        EXPECT_EQ(target.pixels(), (Pixels{0x333333, kBlue, 0x333333, 0x333333})) << use_build;
    }
}

// Sheet pictures whose pixel colours tell their position (x and y below
// 4096). A cell drawn opaque onto (0, 0) shows its offset.
COLORREF PositionColour(int x, int y) {
    // Red takes the low 8 bits of x, blue the low 8 bits of y, and green the next 4 bits of each,
    // x in its lower half. Position (0, 300) gives 0x2C1000: 300 is 0x12C, so blue is 0x2C and
    // green 0x10.
    return static_cast<COLORREF>((x & 0xFF) | (((x >> 8) | ((y >> 8) << 4)) << 8) | ((y & 0xFF) << 16));
}

// Cells are numbered from 1, left to right and then down. In the 3 x 2 grid cell 5 is the second
// column of the second row, hence offset (30, 20) with cells of 30 x 20. A remainder is dropped:
// 301 / 6 still gives 50.
struct CellCase {
    const char* name;
    int width, height, across, down, cell;
    int cell_width, cell_height, offset_x, offset_y;
};

TEST(cSpriteBitmaps, CellSizesAndOffsets) {
    const CellCase cases[] = {
        {"300 x 50, 6 across, cell 1", 300, 50, 6, 1, 1, 50, 50, 0, 0},
        {"300 x 50, 6 across, cell 6", 300, 50, 6, 1, 6, 50, 50, 250, 0},
        {"301 wide gives the same cells", 301, 50, 6, 1, 6, 50, 50, 250, 0},
        {"120 x 350, 7 down, cell 7", 120, 350, 1, 7, 7, 120, 50, 0, 300},
        {"3 x 2 grid, cell 5", 90, 40, 3, 2, 5, 30, 20, 30, 20},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels pixels;
        // Pixels are listed row by row from the top, the order in which the pixel lists here are
        // read; swapping the loops would scramble the positions that the colours encode.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                pixels.push_back(PositionColour(x, y));
            }
        }
        TestPicture picture(c.width, c.height, pixels);
        cSpriteBitmaps sheet;
        ASSERT_TRUE(sheet.CreateFromPicture(&picture, c.across, c.down));
        EXPECT_EQ(sheet.CellWidth(), c.cell_width);
        EXPECT_EQ(sheet.CellHeight(), c.cell_height);
        // One pixel larger than the cell each way, so that a draw reaching too far is caught. The
        // fill colour cannot come from a sheet, as its green byte 0xCD would need an x of at least
        // 3328.
        TestSurface target(c.cell_width + 1, c.cell_height + 1);
        target.fill_all(0x00ABCDEF);
        sheet.DirectBltSprite(target.dc(), 0, 0, c.cell);
        EXPECT_EQ(GetPixel(target.dc(), 0, 0), PositionColour(c.offset_x, c.offset_y));
        // The far corner proves the cell's extent as well as its start: for cell 6 of the 300-wide
        // sheet it is source pixel (299, 49).
        EXPECT_EQ(GetPixel(target.dc(), c.cell_width - 1, c.cell_height - 1),
                  PositionColour(c.offset_x + c.cell_width - 1, c.offset_y + c.cell_height - 1));
        EXPECT_EQ(GetPixel(target.dc(), c.cell_width, c.cell_height), 0x00ABCDEFu);  // one cell only
    }
}

TEST(cSpriteBitmaps, DrawingFromASheetNeverLoadedIsDivisionByZero) {
    cSpriteBitmaps sheet;
    TestSurface target(1, 1);
    target.fill({0x123456});
    ExpectRuntimeError(rt::ErrorKind::DivisionByZero, [&] { sheet.TransparentDraw(target.dc(), 0, 0, 1, false); });
    ExpectRuntimeError(rt::ErrorKind::DivisionByZero, [&] { sheet.DirectBltSprite(target.dc(), 0, 0, 1); });
    // Both draws must raise their error before they touch the destination.
    EXPECT_EQ(target.pixels(), (Pixels{0x123456}));
}

TEST(cSpriteBitmaps, CellNumbersNearTheLimitsOverflow) {
    TestPicture picture(100, 10, Pixels(1000, kRed));
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromPicture(&picture, 1, 1));
    TestSurface target(1, 1);
    // Numbering from 1 means that 1 is taken off first, and -2147483648 - 1 already has no 32-bit
    // value.
    ExpectRuntimeError(rt::ErrorKind::Overflow, [&] { sheet.TransparentDraw(target.dc(), 0, 0, INT32_MIN, false); });
    // (2147483647 - 1) rows of 10 pixels lie beyond the 32-bit range.
    ExpectRuntimeError(rt::ErrorKind::Overflow, [&] { sheet.TransparentDraw(target.dc(), 0, 0, INT32_MAX, false); });
}

TEST(cSpriteBitmaps, MissingFilesFailAndLeaveTheCountsAtZero) {
    TempFolder folder;
    const std::string good = WriteBitmapFile(folder, "s.bmp", 2, 2, Pixels(4, kRed));
    cSpriteBitmaps missing_sheet;
    EXPECT_FALSE(missing_sheet.CreateFromFile(folder.file("none.bmp"), 1, 1));
    cSpriteBitmaps missing_mask;
    // The sheet file is good, yet a missing mask fails the whole load and the cell width stays 0.
    // Drawing afterwards raises the same error as a sheet never loaded, so callers must heed the
    // returned false.
    EXPECT_FALSE(missing_mask.CreateFromFile(good, 2, 2, folder.file("none.bmp")));
    EXPECT_EQ(missing_mask.CellWidth(), 0);
    TestSurface target(1, 1);
    ExpectRuntimeError(rt::ErrorKind::DivisionByZero,
                       [&] { missing_mask.TransparentDraw(target.dc(), 0, 0, 1, false); });
}

TEST(cSpriteBitmaps, ACountOfZeroIsDivisionByZero) {
    TestPicture picture(2, 2, Pixels(4, kRed));
    cSpriteBitmaps sheet;
    // The error comes from the creation itself, not from a later draw, and it is raised rather
    // than returned as false.
    ExpectRuntimeError(rt::ErrorKind::DivisionByZero, [&] { sheet.CreateFromPicture(&picture, 0, 1); });
}

// The same rule as for a mask given as a picture, here read from a file and drawn with use_build
// true: the sheet is white where the mask is black, and the destination shows there.
TEST(cSpriteBitmaps, MaskFileFollowsTheConvention) {
    TempFolder folder;
    const std::string picture = WriteBitmapFile(folder, "s.bmp", 2, 1, {kWhite, kBlue});
    const std::string mask = WriteBitmapFile(folder, "m.bmp", 2, 1, {kBlack, kWhite});
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromFile(picture, 1, 1, mask));
    TestSurface target(2, 1);
    target.fill({0x0A0B0C, 0x0D0E0F});
    sheet.TransparentDraw(target.dc(), 0, 0, 1, true);
    EXPECT_EQ(target.pixels(), (Pixels{0x0A0B0C, kBlue}));
}

}  // namespace
