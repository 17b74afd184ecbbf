/*
 * Turns the probe's flat run of records into frames, and boils a list of figures down to a spread.
 * One pass holds a single frame at a time: the first put after a wait opens it, later puts add to
 * it, and the next WaitBegin closes it. The first put of the following frame then completes its
 * cycle. Work figures are differences between running totals at two waits, so the records must
 * come in time order.
 */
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
    // Starts true so that the first put in the log opens a frame even if no wait was recorded
    // before it.
    bool waited = true;
    std::uint64_t last_wait_end_ns = 0;
    std::uint64_t last_wait_end_allocations = 0;
    std::uint64_t last_wait_end_library_allocations = 0;
    // A wait for the server comes before the image that needed it, so it is
    // counted from the last wait on and given to the frame that follows.
    std::uint32_t syncs_since_wait = 0;
    // The last frame kept, whose cycle ends when the next frame begins.
    std::size_t pending = frames.max_size();

    auto close = [&](const ProbeRecord& wait_begin) {
        if (!open) return;
        // The min keeps the unsigned subtraction from wrapping: an entry at 100 against a return
        // at 120 gives 0, not a huge number.
        current.work_ns = wait_begin.time_ns - std::min(wait_begin.time_ns, last_wait_end_ns);
        current.work_allocations = wait_begin.allocations - std::min(wait_begin.allocations, last_wait_end_allocations);
        current.work_library_allocations = wait_begin.library_allocations -
                                           std::min(wait_begin.library_allocations, last_wait_end_library_allocations);
        // The first put alone decides, so a frame that runs past to_ns is kept whole. A dropped
        // frame leaves pending unset, and its successor completes nothing.
        if (current.first_put_ns >= from_ns && current.first_put_ns < to_ns) {
            frames.push_back(current);
            pending = frames.size() - 1;
        }
        open = false;
    };

    for (std::uint64_t i = 0; i < count; ++i) {
        const ProbeRecord& r = records[i];
        switch (r.event) {
            case ProbeEvent::SharedPut:
            case ProbeEvent::PlainPut:
                if (waited) {
                    // This happens whether or not the new frame will be kept, so a frame opening
                    // after to_ns still completes the last one inside. Totals of 500 and then 530
                    // give a cycle of 30.
                    if (pending < frames.size()) {
                        frames[pending].cycle_allocations = r.allocations - frames[pending].first_allocations;
                        frames[pending].cycle_complete = true;
                        pending = frames.max_size();
                    }
                    current = Frame{};
                    current.first_put_ns = r.time_ns;
                    current.first_allocations = r.allocations;
                    current.first_library_allocations = r.library_allocations;
                    open = true;
                    waited = false;
                }
                ++current.puts;
                if (r.event == ProbeEvent::SharedPut) ++current.shared_puts;
                current.pixels += r.detail;
                break;
            case ProbeEvent::WaitBegin:
                // Must come before close, which copies current into the list.
                if (open) current.syncs = syncs_since_wait;
                close(r);
                syncs_since_wait = 0;
                waited = true;
                break;
            case ProbeEvent::WaitEnd:
                last_wait_end_ns = r.time_ns;
                last_wait_end_allocations = r.allocations;
                last_wait_end_library_allocations = r.library_allocations;
                break;
            case ProbeEvent::Sync: ++syncs_since_wait; break;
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
