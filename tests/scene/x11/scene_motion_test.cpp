// The scene's motion, frame by frame, with the random numbers fixed: each
// heart rises by its speed and starts again below the screen exactly when its
// top is more than two heart heights above the top edge; the ribbon hangs 33
// pixels right of the heart's left edge and overlaps its bottom by 2 pixels;
// the caption is centred under the ribbon, 2 pixels below it; the hearts
// change cell together on frames 5, 9, 13, ... (a cycle of six cells in 24
// frames), the ribbon keeps its one cell; and the back buffer holds, pixel
// for pixel, the background with every sprite drawn in order over it: later
// assemblies over earlier ones, caption over ribbon over heart, the logo and
// the title over everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/soft_gdi/surface_access.h"
#include "platform/test_seam.h"
#include "saver/frmSaver.h"
#include "saver/mSettings.h"
#include "support/bitmap_file.h"

namespace {

constexpr std::uint32_t kTransparent = 0x00FF00;
constexpr int kFrames = 260;

struct SessionOver {};

struct Picture {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;

    explicit Picture(const std::string& name) {
        pixels = desktop::read_bitmap24(AssetFolderPath() + name, width, height);
    }
};

// What the test knows of a heart from the frame before.
struct HeartState {
    std::int32_t x = 0, y = 0, ydir = 0, cell = 0, caption_cell = 0;
    // Frame of the last start below the screen (0: the first start).
    int started = 0;
    std::vector<std::int32_t> cells;  // the cell on each frame since it started
};

class MotionSaver : public frmSaver {
public:
    int frames = 0;
    int resets = 0;
    int at_threshold = 0;       // frames on which a heart stood exactly at the threshold
    int covered_hearts = 0;     // pixels where a later assembly covered an earlier heart
    int covered_by_top = 0;     // pixels where the logo or the title covered a heart assembly
    int covered_by_ribbon = 0;  // pixels where a ribbon covered its own heart
    std::string first_difference;

protected:
    void FrameShown() override {
        ++frames;
        check_frame();
        if (frames >= kFrames || ::testing::Test::HasFatalFailure()) throw SessionOver{};
    }

private:
    void check_frame() {
        const std::int32_t n = HeartCount();
        if (m_hearts.empty()) m_hearts.resize(static_cast<std::size_t>(n) + 1);
        const int width = BackBuffer()->Width();
        const int height = BackBuffer()->Height();
        // The back buffer as the test composes it: the background, then every
        // sprite in drawing order. `owner` notes which sprite each pixel shows.
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                expected[static_cast<std::size_t>(row) * width + col] =
                    m_background.pixels[static_cast<std::size_t>(row % m_background.height) * m_background.width +
                                        col % m_background.width];
        std::vector<int> owner(expected.size(), 0);

        for (std::int32_t i = 1; i <= n; ++i) {
            SCOPED_TRACE("frame " + std::to_string(frames) + ", heart " + std::to_string(i));
            const cSprite& heart = Heart(i);
            const cSprite& ribbon = Ribbon(i);
            const cSprite& caption = Caption(i);
            HeartState& was = m_hearts[static_cast<std::size_t>(i)];

            // Where the heart stood when its ribbon and caption were attached:
            // moved by its speed, unless this frame is its first.
            std::int32_t moved_x = heart.X();
            std::int32_t moved_y = heart.Y();
            bool reset = false;
            if (frames > 1) {
                moved_x = was.x;
                moved_y = was.y + was.ydir;
                // Started again when its top is more than two heights above the edge.
                reset = moved_y + heart.Height() < -heart.Height();
                if (moved_y + heart.Height() == -heart.Height()) ++at_threshold;
                if (reset) {
                    ++resets;
                    EXPECT_GE(heart.Y(), height);
                    EXPECT_LE(heart.Y(), height + 350);
                    EXPECT_GE(heart.X(), 0);
                    EXPECT_LE(heart.X(), width - heart.Width());
                    EXPECT_GE(heart.Cell(), 1);
                    EXPECT_LE(heart.Cell(), 6);
                    EXPECT_GE(caption.Cell(), 1);
                    EXPECT_LE(caption.Cell(), 7);
                } else {
                    EXPECT_EQ(heart.X(), moved_x);
                    EXPECT_EQ(heart.Y(), moved_y);
                    EXPECT_EQ(heart.YDir(), was.ydir);
                    EXPECT_EQ(caption.Cell(), was.caption_cell);
                    // The cell steps on frames 5, 9, 13, ..., and from 6 back to 1.
                    const bool steps = frames >= 5 && (frames - 5) % 4 == 0;
                    EXPECT_EQ(heart.Cell(), steps ? was.cell % 6 + 1 : was.cell);
                }
            }
            EXPECT_EQ(ribbon.X(), moved_x + 33);
            EXPECT_EQ(ribbon.Y(), moved_y + heart.Height() - 2);
            EXPECT_EQ(caption.X(), ribbon.X() - (caption.Width() - ribbon.Width()) / 2);
            EXPECT_EQ(caption.Y(), ribbon.Y() + ribbon.Height() + 2);
            EXPECT_EQ(ribbon.Cell(), 1);

            if (frames == 1 || reset) {
                was.started = frames;
                was.cells.clear();
            }
            was.cells.push_back(heart.Cell());
            // Six cells in 24 frames: the cell of 24 frames ago comes back.
            if (was.cells.size() > 24) {
                EXPECT_EQ(was.cells.back(), was.cells[was.cells.size() - 25]);
            }
            was.x = heart.X();
            was.y = heart.Y();
            was.ydir = heart.YDir();
            was.cell = heart.Cell();
            was.caption_cell = caption.Cell();

            // The heart at its new place, the ribbon and caption where they
            // were attached, each a later layer.
            draw(expected, owner, width, height, m_heart, heart.X(), heart.Y(), (heart.Cell() - 1) * heart.Width(), 0,
                 heart.Width(), heart.Height(), i * 4 + 1);
            draw(expected, owner, width, height, m_ribbon, ribbon.X(), ribbon.Y(), 0, 0, ribbon.Width(),
                 ribbon.Height(), i * 4 + 2);
            draw(expected, owner, width, height, m_caption, caption.X(), caption.Y(), 0,
                 (caption.Cell() - 1) * caption.Height(), caption.Width(), caption.Height(), i * 4 + 3);
        }
        EXPECT_EQ(Logo().X(), width - Logo().Width());
        EXPECT_EQ(Logo().Y(), height - Logo().Height());
        EXPECT_EQ(Title().X(), (width - Title().Width()) / 2);
        EXPECT_EQ(Title().Y(), 0);
        const int top = (n + 1) * 4;
        draw(expected, owner, width, height, m_logo, Logo().X(), Logo().Y(), 0, 0, Logo().Width(), Logo().Height(),
             top);
        draw(expected, owner, width, height, m_title, Title().X(), Title().Y(), 0, 0, Title().Width(), Title().Height(),
             top + 1);

        pelandra::soft_gdi::SurfaceView stage;
        ASSERT_TRUE(pelandra::soft_gdi::view_context(BackBuffer()->hDC(), stage));
        ASSERT_EQ(stage.bits_per_pixel, 32);
        for (int row = 0; row < height; ++row) {
            const std::uint32_t* line = stage.colour + static_cast<std::size_t>(row) * stage.stride;
            for (int col = 0; col < width; ++col) {
                const std::size_t at = static_cast<std::size_t>(row) * width + col;
                if ((line[col] & 0xFFFFFFu) == expected[at]) continue;
                if (m_differences++ == 0) {
                    std::ostringstream where;
                    where << "frame " << frames << " at (" << col << ", " << row << "): back buffer " << std::hex
                          << (line[col] & 0xFFFFFFu) << ", expected " << expected[at] << " of layer " << std::dec
                          << owner[at];
                    first_difference = where.str();
                }
            }
        }
        EXPECT_EQ(m_differences, 0) << first_difference;
    }

    // Draws a cell of a sheet transparently at (x, y), noting how often a
    // layer covers another that matters for the order.
    void draw(std::vector<std::uint32_t>& image, std::vector<int>& owner, int width, int height, const Picture& sheet,
              int x, int y, int cell_x, int cell_y, int cell_width, int cell_height, int layer) {
        for (int row = 0; row < cell_height; ++row) {
            for (int col = 0; col < cell_width; ++col) {
                const int to_x = x + col;
                const int to_y = y + row;
                if (to_x < 0 || to_y < 0 || to_x >= width || to_y >= height) continue;
                const std::uint32_t p =
                    sheet.pixels[static_cast<std::size_t>(cell_y + row) * sheet.width + cell_x + col];
                if (p == kTransparent) continue;
                const std::size_t at = static_cast<std::size_t>(to_y) * width + to_x;
                const int below = owner[at];
                if (below != 0 && image[at] != p) {
                    const bool top_layer = layer >= (HeartCount() + 1) * 4;
                    if (top_layer && below < (HeartCount() + 1) * 4) ++covered_by_top;
                    if (!top_layer && below / 4 < layer / 4 && below % 4 == 1) ++covered_hearts;
                    if (layer % 4 == 2 && below == layer - 1) ++covered_by_ribbon;
                }
                image[at] = p;
                owner[at] = layer;
            }
        }
    }

    Picture m_background{"background.bmp"};
    Picture m_heart{"heartballon.bmp"};
    Picture m_ribbon{"ribbon.bmp"};
    Picture m_caption{"caption.bmp"};
    Picture m_logo{"logo.bmp"};
    Picture m_title{"title.bmp"};
    std::vector<HeartState> m_hearts;
    int m_differences = 0;
};

TEST(SceneMotion, EveryFramePlacesDrawsAndStartsTheHeartsAgainByTheRules) {
    pelandra::test_seam::set_random_seeds(20240214u);
    MotionSaver saver;
    try {
        saver.Load();
    } catch (const SessionOver&) {}
    pelandra::test_seam::set_random_seeds(std::nullopt);
    ASSERT_EQ(saver.frames, kFrames) << "the scene stopped early";
    EXPECT_EQ(saver.HeartCount(), 20);
    // The run shows what it checks: hearts started again, hearts standing
    // exactly at the threshold and not started again, and sprites covering
    // one another.
    EXPECT_GT(saver.resets, 0);
    EXPECT_GT(saver.at_threshold, 0);
    EXPECT_GT(saver.covered_hearts, 0);
    EXPECT_GT(saver.covered_by_top, 0);
    EXPECT_EQ(saver.first_difference, "");
}

}  // namespace
