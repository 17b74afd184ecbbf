// The record that the frame probe leaves behind and the measuring tool reads.
// The probe lives inside the measured program and the reader outside it, so
// the layout is plain data in a file that both map; the probe only appends,
// and whatever it wrote survives the program being killed.
#pragma once

#include <atomic>
#include <cstdint>

namespace pelandra::bench {

inline constexpr std::uint64_t kProbeMagic = 0x32424f5250444c50ull;  // "PLDPROB2"
inline constexpr std::uint64_t kProbeCapacity = 1u << 20;

enum class ProbeEvent : std::uint32_t {
    // A rectangle of pixels sent to the server through the shared segment.
    SharedPut = 1,
    // A rectangle sent in the request itself.
    PlainPut = 2,
    // The toolkit entered its event wait (select); the detail is the
    // timeout in microseconds, or UINT32_MAX for none.
    WaitBegin = 3,
    // The toolkit's event wait returned.
    WaitEnd = 4,
    // The program waited for the server to execute everything sent so far
    // (XSync), as the saver does before it writes its shared segment again.
    Sync = 5,
    // The program flushed its X requests (XFlush) after an image and before
    // the next event wait: the toolkit's event wait begins with one.
    Flush = 6,
    // The program read the clock (clock_gettime, gettimeofday) after an event
    // wait returned and before the next image: a frame loop reads it to see
    // whether the next frame is due, so the last such read before a frame's
    // first image is where its wait ended. Reads in a row with nothing
    // between them are one record, the last one's; the detail counts them.
    ClockRead = 7,
};

struct ProbeRecord {
    std::uint64_t time_ns;      // CLOCK_MONOTONIC
    std::uint64_t allocations;  // allocations made by the process so far
    // Of those, the ones made inside the X library calls that the probe
    // watches, so that a report can tell the program's own from the library's.
    std::uint64_t library_allocations;
    ProbeEvent event;
    std::uint32_t detail;  // pixels of a put, timeout of a wait, reads of a clock read
    // The thread's processor time (CLOCK_THREAD_CPUTIME_ID) at the event, for
    // the events that bound a frame wait (waits, flushes after an image,
    // clock reads after a wait, a frame's first image) when the probe was
    // asked for it (PELANDRA_PROBE_CPU=1); 0 when not taken.
    // Reading it is a system call, so it is taken only there.
    std::uint64_t cpu_ns;
    // CLOCK_MONOTONIC when the call returned, for images, flushes and
    // waits for the server; 0 for the other events.
    std::uint64_t end_ns;
};

struct ProbeHeader {
    std::uint64_t magic;
    std::atomic<std::uint64_t> count;  // records appended, may exceed the capacity
    std::atomic<std::uint64_t> allocations;
    std::atomic<std::uint64_t> frees;
    std::atomic<std::uint64_t> library_allocations;
    // The processor time that one reading of the thread's processor clock
    // costs, measured when the probe starts, so that a reader can take the
    // probe's own readings out of the time it measures between two of them;
    // 0 when it takes none.
    std::uint64_t cpu_stamp_cost_ns;
};

inline constexpr std::uint64_t kProbeFileSize = sizeof(ProbeHeader) + kProbeCapacity * sizeof(ProbeRecord);

}  // namespace pelandra::bench
