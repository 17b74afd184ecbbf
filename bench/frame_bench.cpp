// The pixel work of one saver frame, on the sizes of the real pictures: 20
// heart assemblies (heart 81 x 82, ribbon 15 x 58, caption 161 x 34) rising
// 1 to 4 pixels a frame over a 1920 x 1080 back buffer, with the logo
// (207 x 74) and the title (570 x 70). Every frame restores every sprite's
// background, stores the background at its new place and draws it through
// its mask, in the saver's order.
//
// BM_FrameEngine does this with the sprite sheets and block copies the saver
// uses. BM_FrameBareLoops does the same copies over plain arrays with the
// simplest loops (memcpy, OR, AND), with no handles, contexts or clipping:
// the cost of the memory work alone. Staging to the window is left out of
// both; that is the X server's work. The time per iteration is one frame.
//
// Each runs twice: frames back to back (argument 0), and frames after a
// 20-millisecond pause each (argument 1, the pause is not timed), as in a
// session, where the processor sleeps between frames and the frame's pictures
// are then no longer in its caches.
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/bench_sheet.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kAssemblies = 20;
constexpr useconds_t kFramePauseMicroseconds = 20000;

struct Shape {
    int width, height, cells_across, cells_down;
};
constexpr Shape kHeart{81, 82, 6, 1};
constexpr Shape kRibbon{15, 58, 1, 1};
constexpr Shape kCaption{161, 34, 1, 7};
constexpr Shape kLogo{207, 74, 1, 1};
constexpr Shape kTitle{570, 70, 1, 1};

// One sprite's place in a frame: where it was drawn last and where it goes.
struct Placement {
    int sheet;  // index into the scene's shapes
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
            m_x.push_back(static_cast<int>(random() % (kScreenWidth - kCaption.width)) + 40);
            m_y.push_back(static_cast<int>(random() % kScreenHeight));
            m_speed.push_back(1 + static_cast<int>(random() % 4));
            m_cell.push_back(1 + static_cast<int>(random() % 6));
            m_caption.push_back(1 + static_cast<int>(random() % 7));
        }
        Advance();
    }

    // The sprites of the latest frame.
    const std::vector<Placement>& Frame() const { return m_frame; }

    // Moves every assembly on by one frame and lists the frame's sprites.
    const std::vector<Placement>& Advance() {
        m_previous.swap(m_frame);
        m_frame.clear();
        for (int i = 0; i < kAssemblies; ++i) {
            m_y[i] -= m_speed[i];
            if (m_y[i] + kHeart.height < -kHeart.height) m_y[i] = kScreenHeight + 100;
            const int ribbon_x = m_x[i] + 33;
            const int ribbon_y = m_y[i] + kHeart.height - 2;
            const int caption_x = ribbon_x - (kCaption.width - kRibbon.width) / 2;
            const int caption_y = ribbon_y + kRibbon.height + 2;
            Add(0, m_cell[i], m_x[i], m_y[i]);
            Add(1, 1, ribbon_x, ribbon_y);
            Add(2, m_caption[i], caption_x, caption_y);
        }
        Add(3, 1, kScreenWidth - kLogo.width, kScreenHeight - kLogo.height);
        Add(4, 1, (kScreenWidth - kTitle.width) / 2, 0);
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

// With argument 1, waits untimed as a session waits between two frames.
void PauseLikeASession(benchmark::State& state) {
    if (state.range(0) == 0) return;
    state.PauseTiming();
    usleep(kFramePauseMicroseconds);
    state.ResumeTiming();
}

const Shape& ShapeOf(int sheet) {
    static const Shape shapes[] = {kHeart, kRibbon, kCaption, kLogo, kTitle};
    return shapes[sheet];
}

// A rectangle clipped to the screen, as the block copies clip it.
struct Clip {
    int x, y, width, height, skip_x, skip_y;
    bool empty() const { return width <= 0 || height <= 0; }
};

Clip ClipToScreen(int x, int y, int width, int height) {
    Clip c{x, y, width, height, 0, 0};
    if (c.x < 0) { c.skip_x = -c.x; c.width += c.x; c.x = 0; }
    if (c.y < 0) { c.skip_y = -c.y; c.height += c.y; c.y = 0; }
    if (c.x + c.width > kScreenWidth) c.width = kScreenWidth - c.x;
    if (c.y + c.height > kScreenHeight) c.height = kScreenHeight - c.y;
    return c;
}

void BM_FrameEngine(benchmark::State& state) {
    // Sheets with columns of pure green, from which they build their masks.
    std::vector<std::unique_ptr<cSpriteBitmaps>> sheets;
    for (int s = 0; s < 5; ++s) {
        const Shape& shape = ShapeOf(s);
        const int width = shape.width * shape.cells_across;
        const int height = shape.height * shape.cells_down;
        DCBitmap picture;
        CreateDCBitmap(false, picture, width, height);
        BitBlt(picture.hDC, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; x += 7) SetPixel(picture.hDC, x, y, 0x00FF00);
        }
        auto sheet = std::make_unique<cSpriteBitmaps>();
        const bool loaded = LoadSheetFromSurface(*sheet, picture, shape.cells_across, shape.cells_down, 0x00FF00);
        ReleaseDCBitmap(picture.hDC, picture.hBitmap, picture.hOldBitmap);
        if (!loaded) {
            state.SkipWithError("a sheet did not load");
            return;
        }
        sheets.push_back(std::move(sheet));
    }

    DCBitmap stage;
    CreateDCBitmap(false, stage, kScreenWidth, kScreenHeight);
    BitBlt(stage.hDC, 0, 0, kScreenWidth, kScreenHeight, nullptr, 0, 0, WHITENESS);

    Motion motion;
    const std::size_t count = motion.Frame().size();
    std::vector<DCBitmap> stores(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(motion.Frame()[i].sheet);
        CreateDCBitmap(false, stores[i], shape.width, shape.height);
    }

    for (auto _ : state) {
        PauseLikeASession(state);
        const std::vector<Placement>& frame = motion.Advance();
        for (std::size_t i = 0; i < count; ++i) {
            const Shape& shape = ShapeOf(frame[i].sheet);
            BitBlt(stage.hDC, frame[i].old_x, frame[i].old_y, shape.width, shape.height, stores[i].hDC, 0, 0, SRCCOPY);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const Shape& shape = ShapeOf(frame[i].sheet);
            BitBlt(stores[i].hDC, 0, 0, shape.width, shape.height, stage.hDC, frame[i].x, frame[i].y, SRCCOPY);
        }
        for (std::size_t i = 0; i < count; ++i) {
            sheets[frame[i].sheet]->TransparentDraw(stage.hDC, frame[i].x, frame[i].y, frame[i].cell, false);
        }
        benchmark::ClobberMemory();
    }

    for (DCBitmap& store : stores) ReleaseDCBitmap(store.hDC, store.hBitmap, store.hOldBitmap);
    ReleaseDCBitmap(stage.hDC, stage.hBitmap, stage.hOldBitmap);
}

void BM_FrameBareLoops(benchmark::State& state) {
    std::vector<std::uint32_t> stage(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFFFFFF);
    std::vector<std::vector<std::uint32_t>> pictures, masks;
    for (int s = 0; s < 5; ++s) {
        const Shape& shape = ShapeOf(s);
        const std::size_t pixels = static_cast<std::size_t>(shape.width) * shape.cells_across * shape.height *
                                   static_cast<std::size_t>(shape.cells_down);
        pictures.emplace_back(pixels, 0x00FF00);
        masks.emplace_back(pixels, 0xFFFFFFFFu);
    }
    Motion motion;
    const std::size_t count = motion.Frame().size();
    std::vector<std::vector<std::uint32_t>> stores;
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = ShapeOf(motion.Frame()[i].sheet);
        stores.emplace_back(static_cast<std::size_t>(shape.width) * shape.height, 0);
    }

    auto stage_row = [&](int x, int y) { return stage.data() + static_cast<std::size_t>(y) * kScreenWidth + x; };
    for (auto _ : state) {
        PauseLikeASession(state);
        const std::vector<Placement>& frame = motion.Advance();
        for (std::size_t i = 0; i < count; ++i) {
            const Shape& shape = ShapeOf(frame[i].sheet);
            const Clip c = ClipToScreen(frame[i].old_x, frame[i].old_y, shape.width, shape.height);
            if (c.empty()) continue;
            for (int r = 0; r < c.height; ++r) {
                std::memcpy(stage_row(c.x, c.y + r),
                            stores[i].data() + static_cast<std::size_t>(c.skip_y + r) * shape.width + c.skip_x,
                            static_cast<std::size_t>(c.width) * 4);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const Shape& shape = ShapeOf(frame[i].sheet);
            const Clip c = ClipToScreen(frame[i].x, frame[i].y, shape.width, shape.height);
            if (c.empty()) continue;
            for (int r = 0; r < c.height; ++r) {
                std::memcpy(stores[i].data() + static_cast<std::size_t>(c.skip_y + r) * shape.width + c.skip_x,
                            stage_row(c.x, c.y + r), static_cast<std::size_t>(c.width) * 4);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const Shape& shape = ShapeOf(frame[i].sheet);
            const Clip c = ClipToScreen(frame[i].x, frame[i].y, shape.width, shape.height);
            if (c.empty()) continue;
            const int index = frame[i].cell - 1;
            const std::size_t sheet_stride = static_cast<std::size_t>(shape.width) * shape.cells_across;
            const std::size_t cell_x = static_cast<std::size_t>(index % shape.cells_across) * shape.width;
            const std::size_t cell_y = static_cast<std::size_t>(index / shape.cells_across) * shape.height;
            for (int pass = 0; pass < 2; ++pass) {
                const std::uint32_t* sheet = pass == 0 ? masks[frame[i].sheet].data() : pictures[frame[i].sheet].data();
                for (int r = 0; r < c.height; ++r) {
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
        benchmark::ClobberMemory();
    }
}

}  // namespace

// The paused runs take a fixed count of frames: a minimum time would count
// only the timed part and sleep for minutes.
BENCHMARK(BM_FrameEngine)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEngine)->Arg(1)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBareLoops)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBareLoops)->Arg(1)->Iterations(100)->Unit(benchmark::kMicrosecond);
