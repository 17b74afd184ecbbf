#include "bench/session/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pelandra::bench {

std::vector<Frame> frames_between(const ProbeRecord* records, std::uint64_t count, std::uint64_t from_ns,
                                  std::uint64_t to_ns) {
    std::vector<Frame> frames;
    // The frame being collected, and whether a wait came since the last image:
    // an image after a wait opens a new frame.
    Frame current;
    bool open = false;
    bool waited = true;
    std::uint64_t last_wait_end_ns = 0;
    std::uint64_t last_wait_end_allocations = 0;
    std::uint64_t last_wait_end_library_allocations = 0;
    // A wait for the server comes before the image that needed it, so it is
    // counted from the last wait on and given to the frame that follows.
    std::uint32_t syncs_since_wait = 0;
    // The last frame kept, whose cycle ends when the next frame begins.
    std::size_t pending = frames.max_size();

    // The frame wait since the last image: its start, its last event-wait
    // return and the last clock read after that, each with the number of
    // processor-clock readings up to it.
    struct Stamp {
        bool seen = false;
        std::uint64_t cpu_ns = 0;
        std::uint64_t time_ns = 0;
        std::uint64_t readings = 0;
    };
    Stamp wait_start;
    Stamp wait_return;
    Stamp clock_read;
    std::uint32_t wait_syncs = 0;
    std::uint64_t readings = 0;
    std::uint64_t last_image_end_ns = 0;
    bool had_frame = false;
    auto stamp_of = [&](const ProbeRecord& r) { return Stamp{true, r.cpu_ns, r.time_ns, readings}; };
    auto start_wait = [&](const ProbeRecord& r) {
        if (!wait_start.seen && had_frame) wait_start = stamp_of(r);
    };

    auto close = [&](const ProbeRecord& wait_begin) {
        if (!open) return;
        current.work_ns = wait_begin.time_ns - std::min(wait_begin.time_ns, last_wait_end_ns);
        current.work_allocations = wait_begin.allocations - std::min(wait_begin.allocations, last_wait_end_allocations);
        current.work_library_allocations = wait_begin.library_allocations -
                                           std::min(wait_begin.library_allocations, last_wait_end_library_allocations);
        if (current.first_put_ns >= from_ns && current.first_put_ns < to_ns) {
            frames.push_back(current);
            pending = frames.size() - 1;
        }
        open = false;
    };

    for (std::uint64_t i = 0; i < count; ++i) {
        const ProbeRecord& r = records[i];
        // A clock-read record stands for as many processor-clock readings as
        // the reads it merged.
        if (r.cpu_ns != 0) readings += r.event == ProbeEvent::ClockRead && r.detail > 1 ? r.detail : 1;
        switch (r.event) {
            case ProbeEvent::SharedPut:
            case ProbeEvent::PlainPut:
                if (waited) {
                    Frame opened;
                    if (wait_start.seen && wait_return.seen && r.cpu_ns != 0) {
                        const Stamp& end = clock_read.seen ? clock_read : wait_return;
                        opened.wait_measured = end.cpu_ns >= wait_start.cpu_ns;
                        opened.wait_cpu_ns = end.cpu_ns - std::min(end.cpu_ns, wait_start.cpu_ns);
                        opened.wait_stamps = static_cast<std::uint32_t>(end.readings - wait_start.readings);
                        opened.wait_clock_marked = clock_read.seen;
                        opened.wait_head_ns = wait_start.time_ns - std::min(wait_start.time_ns, last_image_end_ns);
                        opened.wait_syncs = wait_syncs;
                    }
                    if (pending < frames.size()) {
                        frames[pending].cycle_allocations = r.allocations - frames[pending].first_allocations;
                        frames[pending].cycle_complete = true;
                        pending = frames.max_size();
                    }
                    current = opened;
                    current.first_put_ns = r.time_ns;
                    current.first_allocations = r.allocations;
                    current.first_library_allocations = r.library_allocations;
                    open = true;
                    waited = false;
                }
                ++current.puts;
                if (r.event == ProbeEvent::SharedPut) ++current.shared_puts;
                current.pixels += r.detail;
                // The wait begins after the frame's last image.
                had_frame = true;
                last_image_end_ns = std::max(r.time_ns, r.end_ns);
                wait_start = wait_return = clock_read = Stamp{};
                wait_syncs = 0;
                break;
            case ProbeEvent::WaitBegin:
                if (open) current.syncs = syncs_since_wait;
                close(r);
                syncs_since_wait = 0;
                waited = true;
                start_wait(r);
                break;
            case ProbeEvent::WaitEnd:
                last_wait_end_ns = r.time_ns;
                last_wait_end_allocations = r.allocations;
                last_wait_end_library_allocations = r.library_allocations;
                if (wait_start.seen) {
                    wait_return = stamp_of(r);
                    clock_read = Stamp{};
                }
                break;
            case ProbeEvent::Sync:
                ++syncs_since_wait;
                if (wait_start.seen) ++wait_syncs;
                break;
            case ProbeEvent::Flush: start_wait(r); break;
            case ProbeEvent::ClockRead:
                if (wait_return.seen) clock_read = stamp_of(r);
                break;
        }
    }
    return frames;
}

Spread spread_of(std::vector<double>& values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    auto rank = [&](double fraction) {
        const auto n = static_cast<double>(values.size());
        // With ten values, 0.99 gives 9.9, rank 10 and index 9. The floor of 1 keeps the
        // subtraction from going below zero.
        const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(fraction * n))) - 1;
        return values[std::min(index, values.size() - 1)];
    };
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    s.min = values.front();
    s.max = values.back();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return s;
}

}  // namespace pelandra::bench
