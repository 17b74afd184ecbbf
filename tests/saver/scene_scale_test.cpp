// The scale of a window's scene and the lengths derived from it.
#include "saver/scene_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScaleCase {
    int width;
    int height;
    int dots_per_inch;
    const char* scale;
};

TEST(SceneScale, IsChosenFromTheWindowsSizeAndTheLogicalResolution) {
    // The pairs sit on either side of a threshold. Between steps the lower one holds: 143 dpi is
    // just under 1.5 times 96 and gives 1, and a height of 3239 gives 2, not 3. Either size or
    // resolution can raise the scale, up to 3, but a window under 640 x 480 is scaled down
    // whatever its resolution: 640 x 479 at 192 dpi gives 0.5.
    const ScaleCase cases[] = {
        {1920, 1080, 96, "1"},    {3840, 2160, 96, "2"},   {2560, 1440, 96, "1"},  {1920, 1080, 192, "2"},
        {1920, 1080, 144, "1.5"}, {1920, 1080, 143, "1"},  {1920, 1080, 120, "1"}, {1920, 1080, 288, "3"},
        {1920, 1080, 600, "3"},   {11520, 6480, 96, "3"},  {4000, 3240, 96, "3"},  {4000, 3239, 96, "2"},
        {3000, 2159, 96, "1.5"},  {3000, 1620, 96, "1.5"}, {3000, 1619, 96, "1"},  {640, 480, 96, "1"},
        {640, 480, 192, "2"},     {639, 480, 96, "0.5"},   {640, 479, 192, "0.5"}, {565, 317, 96, "0.5"},
        {200, 150, 96, "0.25"},   {319, 239, 96, "0.25"},  {320, 240, 96, "0.5"},  {320, 239, 96, "0.25"},
        {319, 240, 96, "0.25"},   {100, 75, 192, "0.25"},  {0, 0, 96, "0.25"},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(SceneScale::ForWindow(c.width, c.height, c.dots_per_inch).Text(), c.scale)
            << c.width << " x " << c.height << " at " << c.dots_per_inch << " dpi";
    }
}

struct LengthCase {
    int width;  // a window that gets the scale
    int height;
    // The scale counted in quarters, which keeps every step a whole number: 0.25 is 1, 1.5 is 6
    // and 3 is 12.
    int quarters;
    const char* heart_sheet;
    int ribbon_left, ribbon_overlap, caption_gap, start_depth;
    int heart_cell_width, heart_cell_height, tile;
};

TEST(SceneScale, ScalesEveryLengthRoundingHalvesUp) {
    // The rows at 0.25, 0.5 and 1.5 show the rounding. A cell width of 81 gives 20.25, so 20, at a
    // quarter, 40.5, so 41, at a half, and 121.5, so 122, at one and a half. The overlap of 2
    // gives 0.5 at a quarter and so stays at 1 instead of vanishing.
    const LengthCase cases[] = {
        {200, 150, 1, "heartballon@0.25x.bmp", 8, 1, 1, 88, 20, 21, 256},
        {565, 317, 2, "heartballon@0.5x.bmp", 17, 1, 1, 175, 41, 41, 512},
        {1920, 1080, 4, "heartballon.bmp", 33, 2, 2, 350, 81, 82, 1024},
        {2880, 1620, 6, "heartballon@1.5x.bmp", 50, 3, 3, 525, 122, 123, 1536},
        {3840, 2160, 8, "heartballon@2x.bmp", 66, 4, 4, 700, 162, 164, 2048},
        {5760, 3240, 12, "heartballon@3x.bmp", 99, 6, 6, 1050, 243, 246, 3072},
    };
    for (const LengthCase& c : cases) {
        // The resolution stays at 96, so the window's size alone selects the scale.
        const SceneScale scale = SceneScale::ForWindow(c.width, c.height, 96);
        SCOPED_TRACE(scale.Text());
        EXPECT_EQ(scale.Quarters(), c.quarters);
        EXPECT_EQ(scale.IsOne(), c.quarters == 4);
        EXPECT_EQ(scale.PictureName("heartballon.bmp"), c.heart_sheet);
        EXPECT_EQ(scale.RibbonLeft(), c.ribbon_left);
        EXPECT_EQ(scale.RibbonOverlap(), c.ribbon_overlap);
        EXPECT_EQ(scale.CaptionGap(), c.caption_gap);
        EXPECT_EQ(scale.StartDepth(), c.start_depth);
        // The pictures drawn for the scale have these sizes (a cell of the
        // heart sheet, 81 x 82 at 1; the background tile, 1024 square).
        EXPECT_EQ(scale.Length(81), c.heart_cell_width);
        EXPECT_EQ(scale.Length(82), c.heart_cell_height);
        EXPECT_EQ(scale.Length(1024), c.tile);
    }
    // A default-constructed scale is 1, and at 1 the picture keeps its plain name; at other scales
    // the suffix goes before the extension.
    EXPECT_EQ(SceneScale().PictureName("background.bmp"), "background.bmp");
    EXPECT_EQ(SceneScale::ForWindow(200, 150, 96).PictureName("background.bmp"), "background@0.25x.bmp");
}

// The distance a heart has risen after each of several frames.
std::vector<int> Risen(const SceneScale& scale, int speed, int frames) {
    std::vector<int> risen;
    // The carry has to outlive the single frame: Rise takes it by reference and keeps there the
    // fraction not yet moved. Starting it anew each frame would leave a heart of speed -1 at a
    // quarter scale standing still.
    int carry = 0, total = 0;
    for (int frame = 0; frame < frames; ++frame) {
        total += scale.Rise(speed, carry);
        risen.push_back(total);
    }
    return risen;
}

TEST(SceneScale, FractionalSpeedsStayExactOverTime) {
    const SceneScale quarter = SceneScale::ForWindow(200, 150, 96);
    const SceneScale half = SceneScale::ForWindow(565, 317, 96);
    const SceneScale one;
    // This scale comes from the resolution, 144 / 96, as the scale of 3 below comes from 288 / 96.
    const SceneScale one_and_a_half = SceneScale::ForWindow(1920, 1080, 144);
    const SceneScale two = SceneScale::ForWindow(3840, 2160, 96);
    const SceneScale three = SceneScale::ForWindow(1920, 1080, 288);
    // Each frame is worth -1.5, and the running total is cut toward zero: -1.5 shows as -1, -3 as
    // -3, -4.5 as -4.
    EXPECT_EQ(Risen(one_and_a_half, -1, 6), (std::vector<int>{-1, -3, -4, -6, -7, -9}));
    EXPECT_EQ(Risen(one_and_a_half, -3, 4), (std::vector<int>{-4, -9, -13, -18}));
    // Four quarters make one whole step, so the heart first moves in the fourth frame and again in
    // the eighth.
    EXPECT_EQ(Risen(quarter, -1, 8), (std::vector<int>{0, 0, 0, -1, -1, -1, -1, -2}));
    EXPECT_EQ(Risen(quarter, -3, 8), (std::vector<int>{0, -1, -2, -3, -3, -4, -5, -6}));
    EXPECT_EQ(Risen(half, -1, 4), (std::vector<int>{0, -1, -1, -2}));
    EXPECT_EQ(Risen(half, -3, 4), (std::vector<int>{-1, -3, -4, -6}));
    // Whole scales leave no fraction, so every frame moves by the full scaled speed from the first
    // one on.
    for (int speed = -4; speed <= -1; ++speed) {
        EXPECT_EQ(Risen(one, speed, 3), (std::vector<int>{speed, 2 * speed, 3 * speed}));
        EXPECT_EQ(Risen(two, speed, 2), (std::vector<int>{2 * speed, 4 * speed}));
        EXPECT_EQ(Risen(three, speed, 2), (std::vector<int>{3 * speed, 6 * speed}));
        // Over 100 frames, exactly the scaled distance.
        EXPECT_EQ(Risen(quarter, speed, 100).back(), 25 * speed);
        // An even number of frames leaves no half over, and 100 is also a multiple of four, so the
        // quarter scale ends without a remainder too. At speed -3 the totals are -450 here and -75
        // there.
        EXPECT_EQ(Risen(one_and_a_half, speed, 100).back(), 150 * speed);
    }
}

}  // namespace
