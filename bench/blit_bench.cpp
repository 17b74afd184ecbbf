// The speed of the block copies on a screen-sized colour surface: an 80 x 100
// rectangle at 64 scattered positions of a 1920 x 1080 surface, per raster
// operation, from a monochrome mask, as a whole transparent sprite draw, and
// as memcpy of the same rows, the baseline. pixman's masked OVER, the library
// a user would reach for, runs as the peer.
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_sheet.h"
#include "bench/ratio_reporter.h"
#include "platform/win32.h"
#include "sprites/cSpriteBitmaps.h"
#include "sprites/mGDI.h"

#if PELANDRA_BENCH_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kWidth = 80;
constexpr int kHeight = 100;
constexpr int kPositions = 64;
constexpr std::int64_t kPixelsPerRound = std::int64_t{kPositions} * kWidth * kHeight;

struct Position {
    int x, y;
};

const std::vector<Position>& Positions() {
    static const std::vector<Position> positions = [] {
        std::mt19937 random(1402);
        std::vector<Position> out;
        for (int i = 0; i < kPositions; ++i) {
            out.push_back({static_cast<int>(random() % (kScreenWidth - kWidth)),
                           static_cast<int>(random() % (kScreenHeight - kHeight))});
        }
        return out;
    }();
    return positions;
}

// A surface that lives for the whole run.
struct Surface {
    DCBitmap record;
    Surface(bool mask, int width, int height) {
        CreateDCBitmap(mask, record, width, height);
        std::mt19937 random(7);
        for (int y = 0; y < height; y += 3) {
            for (int x = 0; x < width; x += 3) {
                SetPixel(record.hDC, x, y, random() & 0xFFFFFF);
            }
        }
    }
    ~Surface() { ReleaseDCBitmap(record.hDC, record.hBitmap, record.hOldBitmap); }
};

Surface& Screen() {
    static Surface surface(false, kScreenWidth, kScreenHeight);
    return surface;
}

void Blit(benchmark::State& state, bool mono_source, DWORD rop) {
    static Surface colour(false, kWidth, kHeight);
    static Surface mono(true, kWidth, kHeight);
    HDC source = mono_source ? mono.record.hDC : colour.record.hDC;
    HDC target = Screen().record.hDC;
    for (auto _ : state) {
        for (const Position& p : Positions()) {
            BitBlt(target, p.x, p.y, kWidth, kHeight, source, 0, 0, rop);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerRound);
}

void BM_SrcCopy(benchmark::State& state) { Blit(state, false, SRCCOPY); }
void BM_SrcAnd(benchmark::State& state) { Blit(state, false, SRCAND); }
void BM_SrcPaint(benchmark::State& state) { Blit(state, false, SRCPAINT); }
void BM_SrcInvert(benchmark::State& state) { Blit(state, false, SRCINVERT); }
void BM_SrcPaintFromMonoMask(benchmark::State& state) { Blit(state, true, SRCPAINT); }

void BM_TransparentDraw(benchmark::State& state) {
    // A sheet of six 80 x 100 cells whose mask is built from pure green.
    static Surface picture_source(false, 6 * kWidth, kHeight);
    static cSpriteBitmaps sheet;
    static bool loaded = [] {
        HDC dc = picture_source.record.hDC;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < 6 * kWidth; x += 2) {
                SetPixel(dc, x, y, 0x00FF00);
            }
        }
        return LoadSheetFromSurface(sheet, picture_source.record, 6, 1, 0x00FF00);
    }();
    if (!loaded) {
        state.SkipWithError("the sheet did not load");
        return;
    }
    HDC target = Screen().record.hDC;
    std::int32_t cell = 1;
    for (auto _ : state) {
        for (const Position& p : Positions()) {
            sheet.TransparentDraw(target, p.x, p.y, cell, false);
            cell = cell % 6 + 1;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerRound);
}

void BM_Memcpy(benchmark::State& state) {
    static std::vector<std::uint32_t> screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 1);
    static std::vector<std::uint32_t> source(static_cast<std::size_t>(kWidth) * kHeight, 2);
    // A row length the compiler cannot see, so that this is the C library's
    // memcpy, as the copies use, and not an inlined fixed-size copy.
    std::size_t row_bytes = kWidth * sizeof(std::uint32_t);
    benchmark::DoNotOptimize(row_bytes);
    for (auto _ : state) {
        for (const Position& p : Positions()) {
            for (int y = 0; y < kHeight; ++y) {
                std::memcpy(&screen[static_cast<std::size_t>(p.y + y) * kScreenWidth + static_cast<std::size_t>(p.x)],
                            &source[static_cast<std::size_t>(y) * kWidth], row_bytes);
            }
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerRound);
}

#if PELANDRA_BENCH_PIXMAN
void BM_PixmanMaskedOver(benchmark::State& state) {
    static std::vector<std::uint32_t> screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0x00336699);
    static std::vector<std::uint32_t> sprite(static_cast<std::size_t>(kWidth) * kHeight, 0x00CC2244);
    // An a8 mask with rows padded to 4 bytes, half the pixels transparent.
    static std::vector<std::uint8_t> mask(static_cast<std::size_t>(kWidth) * kHeight, 0);
    for (std::size_t i = 0; i < mask.size(); i += 2) {
        mask[i] = 0xFF;
    }
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, screen.data(), kScreenWidth * 4);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, sprite.data(), kWidth * 4);
    pixman_image_t* alpha =
        pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight, reinterpret_cast<std::uint32_t*>(mask.data()), kWidth);
    for (auto _ : state) {
        for (const Position& p : Positions()) {
            pixman_image_composite32(PIXMAN_OP_OVER, source, alpha, target, 0, 0, 0, 0, p.x, p.y, kWidth, kHeight);
        }
        benchmark::ClobberMemory();
    }
    pixman_image_unref(alpha);
    pixman_image_unref(source);
    pixman_image_unref(target);
    state.SetItemsProcessed(state.iterations() * kPixelsPerRound);
}
BENCHMARK(BM_PixmanMaskedOver);
#endif

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_SrcCopy);
BENCHMARK(BM_SrcAnd);
BENCHMARK(BM_SrcPaint);
BENCHMARK(BM_SrcInvert);
BENCHMARK(BM_SrcPaintFromMonoMask);
BENCHMARK(BM_TransparentDraw);

}  // namespace

int main(int argc, char** argv) {
    // Without flags of its own the run interleaves repetitions of all the
    // benchmarks at random and compares medians, so that a machine whose
    // speed drifts during the run (a shared one, a busy one) moves every
    // figure alike and the ratios stay put.
    std::vector<char*> arguments(argv, argv + argc);
    char min_time[] = "--benchmark_min_time=0.1";
    char repetitions[] = "--benchmark_repetitions=15";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (argc == 1) {
        arguments.insert(arguments.end(), {min_time, repetitions, interleave, aggregates});
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter("BM_Memcpy");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
