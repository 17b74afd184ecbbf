// The saver's frame on the system's drawing services: the same frame work as
// the frame benchmark on Linux (bench/frame_work.h), timed here with the
// system's performance counter, since Google Benchmark is not built for
// Windows. It prints the time of one frame, back to back and after a
// session-like pause of 20 ms (not timed), for the sprite engine and for the
// bare loops over plain arrays, and the engine's time as a multiple of the
// bare loops' one.
#include <cstdio>

#include "bench/frame_work.h"
#include "platform/win32.h"

namespace {

double now_seconds() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

// Microseconds per frame over `frames` frames, after ten untimed ones.
template <typename Frames>
double microseconds_per_frame(Frames& work, int frames, bool pause) {
    for (int i = 0; i < 10; ++i) work.Advance();
    double timed = 0.0;
    for (int i = 0; i < frames; ++i) {
        if (pause) Sleep(20);
        double start = now_seconds();
        work.Advance();
        timed += now_seconds() - start;
    }
    return timed / frames * 1e6;
}

}  // namespace

int main() {
    frame_work::EngineFrames engine;
    if (!engine.ready()) {
        std::fprintf(stderr, "a sheet did not load\n");
        return 1;
    }
    frame_work::BareLoopFrames bare;
    const double engine_back_to_back = microseconds_per_frame(engine, 500, false);
    const double bare_back_to_back = microseconds_per_frame(bare, 500, false);
    const double engine_paused = microseconds_per_frame(engine, 100, true);
    const double bare_paused = microseconds_per_frame(bare, 100, true);
    std::printf("%-34s %12s %18s\n", "frame on the system's GDI (Wine)", "back to back", "after a 20 ms pause");
    std::printf("%-34s %9.0f us %15.0f us\n", "sprite engine", engine_back_to_back, engine_paused);
    std::printf("%-34s %9.0f us %15.0f us\n", "bare loops over arrays", bare_back_to_back, bare_paused);
    std::printf("%-34s %11.2fx %17.2fx\n", "engine / bare loops", engine_back_to_back / bare_back_to_back,
                engine_paused / bare_paused);
    return 0;
}
