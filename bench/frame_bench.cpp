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
//
// The frame's work itself lives in frame_work.h, which the same frame's run
// on the system's drawing services under Wine shares (bench/windows).
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/frame_work.h"

namespace {

constexpr useconds_t kFramePauseMicroseconds = 20000;

// With argument 1, waits untimed as a session waits between two frames.
void PauseLikeASession(benchmark::State& state) {
    if (state.range(0) == 0) return;
    state.PauseTiming();
    usleep(kFramePauseMicroseconds);
    state.ResumeTiming();
}

void BM_FrameEngine(benchmark::State& state) {
    frame_work::EngineFrames frames;
    if (!frames.ready()) {
        state.SkipWithError("a sheet did not load");
        return;
    }
    for (auto _ : state) {
        PauseLikeASession(state);
        frames.Advance();
        benchmark::ClobberMemory();
    }
}

void BM_FrameBareLoops(benchmark::State& state) {
    frame_work::BareLoopFrames frames;
    for (auto _ : state) {
        PauseLikeASession(state);
        frames.Advance();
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
