// cSprite: background store, transparent draw and the staging copies.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/forms.h"
#include "sprites/cSprite.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

// The screen is filled with this colour before a staging, so a pixel that still holds it
// afterwards was not copied.
constexpr COLORREF kUntouched = 0x00C0FFEE;
// The stage has room for every on-stage position the fixture's tests use: the furthest, a 40 x 60
// sprite at (103, 197) or (100, 200), ends at x 143 and y 260.
constexpr int kStageWidth = 160;
constexpr int kStageHeight = 280;

// A sheet of one W x H cell, all one opaque colour.
std::shared_ptr<cSpriteBitmaps> SolidSheet(int width, int height, COLORREF colour = 0x0000FF) {
    TestPicture picture(width, height, Pixels(static_cast<std::size_t>(width * height), colour));
    auto sheet = std::make_shared<cSpriteBitmaps>();
    // A failed load is reported but does not stop the test, which goes on with the sheet as it is.
    EXPECT_TRUE(sheet->CreateFromPicture(&picture, 1, 1, nullptr, 0x00FF00));
    return sheet;
}

class SpriteStaging : public ::testing::Test {
protected:
    // Draws the sprite at `from`, then at `to`, then stages it onto a screen
    // of kUntouched from a stage whose every pixel differs.
    void Stage(cSprite& sprite, int from_x, int from_y, int to_x, int to_y) {
        // The first draw exists only to be remembered: the second turns its position into the
        // previous one, and the staging works from both.
        sprite.TransparentDraw(m_stage.dc(), from_x, from_y, 1, false);
        sprite.TransparentDraw(m_stage.dc(), to_x, to_y, 1, false);
        // The fill overwrites what was drawn, as only the copied area matters here. With a solid
        // sprite left on the stage, a copy taken from a shifted source could pass unnoticed.
        FillUnique(m_stage, kStageWidth, kStageHeight);
        m_screen.fill_all(kUntouched);
        sprite.StageToScreen(m_screen.dc(), m_stage.dc());
    }
    // The rectangles are in stage pixels, which are also screen pixels because Stage passes no
    // origin. Call it after Stage, which fills both surfaces.
    void ExpectCopied(const std::vector<Rect>& rects) {
        ExpectCopiedOnly(m_screen, m_stage, kStageWidth, kStageHeight, rects, kUntouched);
    }

    TestSurface m_stage{kStageWidth, kStageHeight};
    TestSurface m_screen{kStageWidth, kStageHeight};
};

TEST_F(SpriteStaging, ASmallMoveIsOneCopyOfTheRectangleHoldingBothPositions) {
    cSprite sprite;
    sprite.SpriteData(SolidSheet(40, 60));
    sprite.Create(nullptr);
    // The positions span x 100 to 103 and y 197 to 200, so the one rectangle starts at (100, 197)
    // and measures 40 + 3 by 60 + 3.
    Stage(sprite, 100, 200, 103, 197);
    EXPECT_FALSE(sprite.BltInTwo());
    EXPECT_EQ(sprite.PreviousX(), 100);
    EXPECT_EQ(sprite.PreviousY(), 200);
    ExpectCopied({{100, 197, 43, 63}});
}

// A move from (50, 50) by (dx, dy) pixels, and whether it should be staged as two copies.
struct MoveCase {
    const char* name;
    int dx, dy;
    bool in_two;
};

TEST_F(SpriteStaging, MovesOfMoreThan24PixelsAreTwoCopies) {
    // The sum of both distances without their signs decides: 12 + 12 = 24 is still one copy, 12 +
    // 13 = 25 is two, though neither distance alone exceeds 24. The negative moves show that the
    // sign does not matter.
    const MoveCase cases[] = {
        {"not moved", 0, 0, false}, {"12 + 12", 12, 12, false}, {"-12 - 12", -12, -12, false},
        {"24 + 0", 24, 0, false},   {"12 + 13", 12, 13, true},  {"0 - 25", 0, -25, true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite for each case keeps the positions of the case before out of its result.
        cSprite sprite;
        sprite.SpriteData(SolidSheet(40, 60));
        sprite.Create(nullptr);
        Stage(sprite, 50, 50, 50 + c.dx, 50 + c.dy);
        EXPECT_EQ(sprite.BltInTwo(), c.in_two);
        if (c.in_two) {
            // For 12 + 13 the corners that one enclosing copy would also have touched must stay
            // untouched. For 0 - 25 the two rectangles overlap in one column and fill the
            // enclosing one, so there only BltInTwo tells the ways apart.
            ExpectCopied({{50, 50, 40, 60}, {50 + c.dx, 50 + c.dy, 40, 60}});
        } else {
            // A negative move shifts the top-left corner, a positive one only the size: -12 - 12
            // gives (38, 38) and 52 x 72.
            ExpectCopied({{50 + std::min(c.dx, 0), 50 + std::min(c.dy, 0), 40 + std::abs(c.dx), 60 + std::abs(c.dy)}});
        }
    }
}

// The initial draw positions are minus the screen's size in pixels.
TEST_F(SpriteStaging, TheFirstDrawComesFromOffScreenAndIsTwoCopies) {
    if (Screen.Width() <= 0) {
        GTEST_SKIP() << "without a display the screen has no size";
    }
    cSprite sprite;
    sprite.SpriteData(SolidSheet(40, 60));
    sprite.Create(nullptr);
    EXPECT_EQ(sprite.PreviousX(), -static_cast<int>(std::lround(Screen.Width() / Screen.TwipsPerPixelX())));
    EXPECT_EQ(sprite.PreviousY(), -static_cast<int>(std::lround(Screen.Height() / Screen.TwipsPerPixelY())));
    // At -40 or less the 40 pixel wide sprite lies wholly left of the stage, so copying its old
    // position changes nothing and only the new rectangle is expected below.
    EXPECT_LE(sprite.PreviousX(), -40);
    sprite.TransparentDraw(m_stage.dc(), 5, 5, 1, false);
    EXPECT_TRUE(sprite.BltInTwo());
    FillUnique(m_stage, kStageWidth, kStageHeight);
    m_screen.fill_all(kUntouched);
    sprite.StageToScreen(m_screen.dc(), m_stage.dc());
    ExpectCopied({{5, 5, 40, 60}});
}

TEST(cSprite, AStageOfPartOfTheScreenIsCopiedThroughItsOriginAndNotBeyondItsEdges) {
    // A 20 x 10 stage whose top-left corner is at (30, 40) of a 60 x 60
    // screen; a 4 x 3 sprite moved from (2, 2) to (3, 1), then from there to
    // (18, 8), where its right and bottom parts lie off the stage.
    TestSurface stage(20, 10);
    TestSurface screen(60, 60);
    cSprite sprite;
    sprite.SpriteData(SolidSheet(4, 3));
    sprite.Create(nullptr);
    sprite.TransparentDraw(stage.dc(), 2, 2, 1, false);
    sprite.TransparentDraw(stage.dc(), 3, 1, 1, false);
    FillUnique(stage, 20, 10);
    screen.fill_all(kUntouched);
    sprite.StageToScreen(screen.dc(), stage.dc(), 30, 40);
    // 15 + 7 = 22 pixels is still one copy, from (3, 1) to (22, 11), which the 20 x 10 stage cuts
    // off at (20, 10).
    sprite.TransparentDraw(stage.dc(), 18, 8, 1, false);
    // The check below reads the stage as it is after this fill, so the pixels left on the screen
    // by the first staging match only if both fills write the same pattern.
    FillUnique(stage, 20, 10);
    sprite.StageToScreen(screen.dc(), stage.dc(), 30, 40);
    int wrong = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const int sx = x - 30, sy = y - 40;  // on the stage
            // The rectangle around (2, 2) and (3, 1) for a 4 x 3 sprite: x 2 to 6, y 1 to 4.
            const bool first = sx >= 2 && sx < 7 && sy >= 1 && sy < 5;
            const bool second = sx >= 3 && sx < 20 && sy >= 1 && sy < 10;  // both positions, to the edges
            const COLORREF expected = first || second ? GetPixel(stage.dc(), sx, sy) : kUntouched;
            // Every wrong pixel is counted, but only the first five are printed.
            if (GetPixel(screen.dc(), x, y) != expected && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(cSprite, RestoreAfterCreateDrawsNothingAndAfterStorePastesAtTheDrawPosition) {
    TestSurface stage(30, 30);
    stage.fill_all(0x00FF00FF);
    cSprite sprite;
    sprite.SpriteData(SolidSheet(4, 2, 0x0000FF));
    sprite.Create(stage.dc());
    // Nothing has been stored yet, so the stage must keep its one colour.
    sprite.RestoreBackground(stage.dc());
    EXPECT_EQ(stage.pixels(), Pixels(900, 0x00FF00FF));
    // The marked pixel has to be set before the store, so that the restore has something to bring
    // back from under the sprite.
    SetPixel(stage.dc(), 10, 10, 0x123456);
    sprite.StoreBackground(stage.dc(), 10, 10);
    sprite.TransparentDraw(stage.dc(), 10, 10, 1, false);
    EXPECT_EQ(GetPixel(stage.dc(), 10, 10), 0x0000FFu);
    // (13, 11) is the last pixel of the 4 x 2 sprite drawn at (10, 10).
    EXPECT_EQ(GetPixel(stage.dc(), 13, 11), 0x0000FFu);
    sprite.RestoreBackground(stage.dc());
    EXPECT_EQ(GetPixel(stage.dc(), 10, 10), 0x123456u);
    SetPixel(stage.dc(), 10, 10, 0);
    sprite.RestoreBackground(stage.dc());  // the store is kept: it pastes again
    Pixels expected(900, 0x00FF00FF);
    expected[10 * 30 + 10] = 0x123456;
    EXPECT_EQ(stage.pixels(), expected);
}

TEST(cSprite, SizeComesFromTheSheetsCell) {
    // Six cells across 300 pixels make each 50 wide; the single row keeps the full height of 50.
    TestPicture picture(300, 50, Pixels(15000, 0x0000FF));
    auto sheet = std::make_shared<cSpriteBitmaps>();
    ASSERT_TRUE(sheet->CreateFromPicture(&picture, 6, 1));
    cSprite sprite;
    sprite.SpriteData(sheet);
    EXPECT_EQ(sprite.Width(), 50);
    EXPECT_EQ(sprite.Height(), 50);
}

TEST(cSprite, PropertiesAndIncrementPosition) {
    TestSurface stage(8, 8);
    cSprite sprite;
    sprite.SpriteData(SolidSheet(2, 2));
    sprite.Create(nullptr);
    sprite.X(7);
    sprite.Y(10);
    sprite.XDir(0);
    sprite.YDir(-3);
    // Each direction is added to its coordinate: 7 + 0 = 7 and 10 - 3 = 7.
    sprite.IncrementPosition();
    EXPECT_EQ(sprite.X(), 7);
    EXPECT_EQ(sprite.Y(), 7);
    sprite.Active(true);
    EXPECT_TRUE(sprite.Active());
    sprite.TransparentDraw(stage.dc(), 1, 1, 1, false);
    sprite.TransparentDraw(stage.dc(), 2, 3, 3, false);  // cell 3 lies outside a one-cell sheet
    EXPECT_EQ(sprite.Cell(), 3);
    // The previous position is that of the draw before the last, (1, 1), and not the X and Y set
    // above.
    EXPECT_EQ(sprite.PreviousX(), 1);
    EXPECT_EQ(sprite.PreviousY(), 1);
}

TEST(cSprite, RunTimeErrors) {
    TestSurface stage(4, 4);
    {
        cSprite sprite;
        // Create needs a sheet: without SpriteData before it, it raises the error.
        ExpectRuntimeError(rt::ErrorKind::ObjectNotSet, [&] { sprite.Create(stage.dc()); });
    }
    {
        cSprite sprite;
        sprite.SpriteData(std::make_shared<cSpriteBitmaps>());  // never loaded
        sprite.Create(nullptr);
        ExpectRuntimeError(rt::ErrorKind::DivisionByZero, [&] { sprite.TransparentDraw(stage.dc(), 2, 3, 4, false); });
        EXPECT_EQ(sprite.Cell(), 4);  // recorded before the sheet failed
    }
    {
        cSprite sprite;
        sprite.SpriteData(SolidSheet(2, 2));
        // INT32_MIN + 2 - 3 is one below the smallest 32-bit value.
        sprite.Y(INT32_MIN + 2);
        sprite.YDir(-3);
        ExpectRuntimeError(rt::ErrorKind::Overflow, [&] { sprite.IncrementPosition(); });
        // Both draws must succeed with these extreme positions; only the distance between them
        // does not fit in 32 bits, so the error comes from the two calls that need it.
        sprite.TransparentDraw(stage.dc(), INT32_MAX, 0, 1, false);
        sprite.TransparentDraw(stage.dc(), INT32_MIN, 0, 1, false);
        ExpectRuntimeError(rt::ErrorKind::Overflow, [&] { (void)sprite.BltInTwo(); });
        ExpectRuntimeError(rt::ErrorKind::Overflow, [&] { sprite.StageToScreen(stage.dc(), stage.dc()); });
    }
    {
        cSprite sprite;
        sprite.SpriteData(SolidSheet(2, 2));
        // The last argument, which the other draws pass as false, is left out here, and that alone
        // raises the error; the cell number is still readable afterwards.
        ExpectRuntimeError(rt::ErrorKind::TypeMismatch, [&] { sprite.TransparentDraw(stage.dc(), 1, 1, 1); });
        EXPECT_EQ(sprite.Cell(), 1);
    }
}

}  // namespace
