/*
 * Moves a scene of 62 sprites and does its pixel work in two ways, through bitmap handles and
 * through plain arrays. Motion derives the placements from a fixed seed and lists them in an
 * unchanging order. Each Advance of the two frame classes takes the next list and passes over it
 * three times: restore, store, draw. A sprite's index in the list selects its background store and
 * its sheet number selects its shape and pictures, so these orders must stay in step.
 */
#include "bench/frame_work.h"

#include <cstring>
#include <random>

#include "bench/bench_sheet.h"

namespace frame_work {

namespace {

constexpr int kAssemblies = 20;

// Width and height are those of one cell, not of the sheet: the caption's 1 x 7 cells make a sheet
// of 161 x 238.
struct Shape {
    int width, height, cells_across, cells_down;
};
constexpr Shape kHeart{81, 82, 6, 1};
constexpr Shape kRibbon{15, 58, 1, 1};
constexpr Shape kCaption{161, 34, 1, 7};
constexpr Shape kLogo{207, 74, 1, 1};
constexpr Shape kTitle{570, 70, 1, 1};

}  // namespace

// One sprite's place in a frame: where it was drawn last and where it goes.
struct Placement {
    int sheet;  // index into the scene's shapes
    // Counted from 1, row by row through the sheet.
    int cell;
    int old_x, old_y, x, y;
};

// The scene's motion, shared by both benchmarks so that they copy the same
// rectangles: the assemblies rise at their own speeds and start again below
// the bottom edge; the logo and the title stay put.
class Motion {
public:
    Motion() {
        std::mt19937 random(214);
        for (int i = 0; i < kAssemblies; ++i) {
            // The caption begins 40 pixels left of the heart (33 - 73), so the added 40 keeps it
            // on the screen: its left edge falls in 0 to 1758 and its right edge reaches 1919 at
            // most.
            m_x.push_back(static_cast<int>(random() % (kScreenWidth - kCaption.width)) + 40);
            m_y.push_back(static_cast<int>(random() % kScreenHeight));
            m_speed.push_back(1 + static_cast<int>(random() % 4));
            m_cell.push_back(1 + static_cast<int>(random() % 6));
            m_caption.push_back(1 + static_cast<int>(random() % 7));
        }
        // Fills the first list, so that Frame() already has every sprite when the owners size
        // their stores from it.
        Advance();
    }

    // The sprites of the latest frame.
    const std::vector<Placement>& Frame() const { return m_frame; }

    // Moves every assembly on by one frame and lists the frame's sprites.
    const std::vector<Placement>& Advance() {
        // The last list becomes the previous one, and its old storage is reused: from the third
        // call on, building a list allocates nothing.
        m_previous.swap(m_frame);
        m_frame.clear();
        for (int i = 0; i < kAssemblies; ++i) {
            m_y[i] -= m_speed[i];
            // The heart's y decides for the whole assembly: once it is below -164, the assembly
            // restarts at 1180, 100 rows under the screen's bottom edge.
            if (m_y[i] + kHeart.height < -kHeart.height) m_y[i] = kScreenHeight + 100;
            const int ribbon_x = m_x[i] + 33;
            const int ribbon_y = m_y[i] + kHeart.height - 2;
            const int caption_x = ribbon_x - (kCaption.width - kRibbon.width) / 2;
            const int caption_y = ribbon_y + kRibbon.height + 2;
            // List order is drawing order, so the ribbon covers the two heart rows it overlaps.
            // The first arguments here must match the order of the table in ShapeOf.
            Add(0, m_cell[i], m_x[i], m_y[i]);
            Add(1, 1, ribbon_x, ribbon_y);
            Add(2, m_caption[i], caption_x, caption_y);
        }
        Add(3, 1, kScreenWidth - kLogo.width, kScreenHeight - kLogo.height);
        Add(4, 1, (kScreenWidth - kTitle.width) / 2, 0);
        // Entry s is the same sprite in both lists. In the very first list there is no previous
        // one, so the old place equals the new.
        for (std::size_t s = 0; s < m_frame.size(); ++s) {
            m_frame[s].old_x = s < m_previous.size() ? m_previous[s].x : m_frame[s].x;
            m_frame[s].old_y = s < m_previous.size() ? m_previous[s].y : m_frame[s].y;
        }
        return m_frame;
    }

private:
    void Add(int sheet, int cell, int x, int y) { m_frame.push_back({sheet, cell, 0, 0, x, y}); }

    std::vector<int> m_x, m_y, m_speed, m_cell, m_caption;
    std::vector<Placement> m_frame, m_previous;
};

namespace {

const Shape& ShapeOf(int sheet) {
    static const Shape shapes[] = {kHeart, kRibbon, kCaption, kLogo, kTitle};
    return shapes[sheet];
}

// A rectangle clipped to the screen, as the block copies clip it.
struct Clip {
    // The skips count the columns and rows cut off at the left and top, which is where reading or
    // writing must start inside the sprite.
    int x, y, width, height, skip_x, skip_y;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A heart at y = -30 gives y 0, height 52 and skip_y 30. One at y = 1180 gets height -100, which
// empty() reports, so callers must test that before using the rectangle.
Clip ClipToScreen(int x, int y, int width, int height) {
    Clip c{x, y, width, height, 0, 0};
    if (c.x < 0) {
        c.skip_x = -c.x;
        c.width += c.x;
        c.x = 0;
    }
    if (c.y < 0) {
        c.skip_y = -c.y;
        c.height += c.y;
        c.y = 0;
    }
    if (c.x + c.width > kScreenWidth) c.width = kScreenWidth - c.x;
    if (c.y + c.height > kScreenHeight) c.height = kScreenHeight - c.y;
    return c;
}

}  // namespace

EngineFrames::EngineFrames() {
    // Sheets with columns of pure green, from which they build their masks.
    for (int s = 0; s < 5; ++s) {
        const Shape& shape = ShapeOf(s);
        const int width = shape.width * shape.cells_across;
        const int height = shape.height * shape.cells_down;
        DCBitmap picture;
        CreateDCBitmap(false, picture, width, height);
        // WHITENESS reads no source, hence the null context.
        BitBlt(picture.hDC, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; x += 7) SetPixel(picture.hDC, x, y, 0x00FF00);
        }
        auto sheet = std::make_unique<cSpriteBitmaps>();
        const bool loaded = LoadSheetFromSurface(*sheet, picture, shape.cells_across, shape.cells_down, 0x00FF00);
        ReleaseDCBitmap(picture.hDC, picture.hBitmap, picture.hOldBitmap);
        // Leaves m_ready false and m_motion null, so Advance may be called only when ready() is
        // true.
        if (!loaded) return;
        m_sheets.push_back(std::move(sheet));
    }

    CreateDCBitmap(false, m_stage, kScreenWidth, kScreenHeight);
    BitBlt(m_stage.hDC, 0, 0, kScreenWidth, kScreenHeight, nullptr, 0, 0, WHITENESS);

    m_motion = std::make_unique<Motion>();
    const std::size_t count = m_motion->Frame().size();
    // One store per sprite, not per sheet, because each of the 20 hearts has its own background to
    // keep.
    m_stores.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(m_motion->Frame()[i].sheet);
        CreateDCBitmap(false, m_stores[i], shape.width, shape.height);
    }
    m_ready = true;
}

EngineFrames::~EngineFrames() {
    for (DCBitmap& store : m_stores) ReleaseDCBitmap(store.hDC, store.hBitmap, store.hOldBitmap);
    ReleaseDCBitmap(m_stage.hDC, m_stage.hBitmap, m_stage.hOldBitmap);
}

// Each pass must finish before the next begins. With all restores done first, no sprite is left on
// the stage when the stores read it; otherwise a store would pick up a neighbour's pixels and
// paint them back a frame later.
void EngineFrames::Advance() {
    const std::vector<Placement>& frame = m_motion->Advance();
    const std::size_t count = frame.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(frame[i].sheet);
        BitBlt(m_stage.hDC, frame[i].old_x, frame[i].old_y, shape.width, shape.height, m_stores[i].hDC, 0, 0, SRCCOPY);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(frame[i].sheet);
        BitBlt(m_stores[i].hDC, 0, 0, shape.width, shape.height, m_stage.hDC, frame[i].x, frame[i].y, SRCCOPY);
    }
    for (std::size_t i = 0; i < count; ++i) {
        m_sheets[frame[i].sheet]->TransparentDraw(m_stage.hDC, frame[i].x, frame[i].y, frame[i].cell, false);
    }
}

BareLoopFrames::BareLoopFrames() {
    m_stage.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFFFFFF);
    for (int s = 0; s < 5; ++s) {
        const Shape& shape = ShapeOf(s);
        const std::size_t pixels = static_cast<std::size_t>(shape.width) * shape.cells_across * shape.height *
                                   static_cast<std::size_t>(shape.cells_down);
        // Every pixel is alike, which does not alter the work, as the loops never branch on a
        // pixel's value.
        m_pictures.emplace_back(pixels, 0x00FF00);
        m_masks.emplace_back(pixels, 0xFFFFFFFFu);
    }
    m_motion = std::make_unique<Motion>();
    const std::size_t count = m_motion->Frame().size();
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(m_motion->Frame()[i].sheet);
        m_stores.emplace_back(static_cast<std::size_t>(shape.width) * shape.height, 0);
    }
}

// Defined here, where Motion is a complete type, as the unique_ptr needs that to delete it.
BareLoopFrames::~BareLoopFrames() = default;

void BareLoopFrames::Advance() {
    // Takes clipped coordinates only, since a negative y would wrap in the cast. Pixel (10, 2) is
    // at offset 3850.
    auto stage_row = [&](int x, int y) { return m_stage.data() + static_cast<std::size_t>(y) * kScreenWidth + x; };

    const std::vector<Placement>& frame = m_motion->Advance();
    const std::size_t count = frame.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(frame[i].sheet);
        const Clip c = ClipToScreen(frame[i].old_x, frame[i].old_y, shape.width, shape.height);
        if (c.empty()) continue;
        for (int r = 0; r < c.height; ++r) {
            std::memcpy(stage_row(c.x, c.y + r),
                        m_stores[i].data() + static_cast<std::size_t>(c.skip_y + r) * shape.width + c.skip_x,
                        static_cast<std::size_t>(c.width) * 4);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(frame[i].sheet);
        // Clipped parts of the store keep stale pixels, which never show: the next restore uses
        // this same place and clips it alike.
        const Clip c = ClipToScreen(frame[i].x, frame[i].y, shape.width, shape.height);
        if (c.empty()) continue;
        for (int r = 0; r < c.height; ++r) {
            std::memcpy(m_stores[i].data() + static_cast<std::size_t>(c.skip_y + r) * shape.width + c.skip_x,
                        stage_row(c.x, c.y + r), static_cast<std::size_t>(c.width) * 4);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(frame[i].sheet);
        const Clip c = ClipToScreen(frame[i].x, frame[i].y, shape.width, shape.height);
        if (c.empty()) continue;
        // Heart cell 4 gives index 3, so cell_x 243 and cell_y 0; caption cell 3 gives index 2, so
        // cell_x 0 and cell_y 68.
        const int index = frame[i].cell - 1;
        const std::size_t sheet_stride = static_cast<std::size_t>(shape.width) * shape.cells_across;
        const std::size_t cell_x = static_cast<std::size_t>(index % shape.cells_across) * shape.width;
        const std::size_t cell_y = static_cast<std::size_t>(index / shape.cells_across) * shape.height;
        // The mask must go first: OR turns its set pixels to all ones, then AND leaves the
        // picture's colour there. White 0x00FFFFFF becomes 0xFFFFFFFF, then 0x0000FF00.
        for (int pass = 0; pass < 2; ++pass) {
            const std::uint32_t* sheet = pass == 0 ? m_masks[frame[i].sheet].data() : m_pictures[frame[i].sheet].data();
            for (int r = 0; r < c.height; ++r) {
                // The stage and the sheets are separate vectors, so the no-overlap promise holds
                // and the compiler may vectorise the loops.
                std::uint32_t* __restrict target = stage_row(c.x, c.y + r);
                const std::uint32_t* __restrict source =
                    sheet + (cell_y + c.skip_y + r) * sheet_stride + cell_x + c.skip_x;
                if (pass == 0) {
                    for (int p = 0; p < c.width; ++p) target[p] |= source[p];
                } else {
                    for (int p = 0; p < c.width; ++p) target[p] &= source[p];
                }
            }
        }
    }
}

}  // namespace frame_work
