// The frame schedule, driven by a clock of the test's own: deadlines at whole
// periods from the start whatever each frame's work and wait took, and a new
// start after a frame that ended more than a period late.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "saver/frame_pacer.h"

namespace {

constexpr std::int64_t kMs = 1000000;
constexpr std::int64_t kPeriod = 20 * kMs;

// Runs frames on a pretend clock: frame i ends `ends_after[i]` after the wait
// before it returned, and each wait returns `overshoot` after its deadline.
// Returns the deadlines the schedule gave.
std::vector<std::int64_t> run_frames(std::int64_t start, const std::vector<std::int64_t>& work,
                                     std::int64_t overshoot) {
    FrameSchedule schedule(kPeriod);
    std::vector<std::int64_t> deadlines;
    std::int64_t now = start;
    for (std::int64_t frame_work : work) {
        now += frame_work;
        const std::int64_t deadline = schedule.NextDeadline(now);
        deadlines.push_back(deadline);
        // The wait returns at the deadline, later by the overshoot; a frame
        // that ended past its deadline goes on at once.
        now = std::max(now, deadline) + overshoot;
    }
    return deadlines;
}

TEST(FrameSchedule, KeepsWholePeriodsFromTheStartDespiteOvershootAndUnevenWork) {
    // Uneven work under a period, and waits that each end 0.7 ms late: the
    // deadlines do not drift.
    const std::vector<std::int64_t> work = {3 * kMs, 1 * kMs, 9 * kMs, 2 * kMs, 15 * kMs, 0, 4 * kMs, 11 * kMs};
    const std::int64_t start = 5 * kMs;
    const std::vector<std::int64_t> deadlines = run_frames(start, work, 700000);
    ASSERT_EQ(deadlines.size(), work.size());
    const std::int64_t first_end = start + work[0];
    for (std::size_t i = 0; i < deadlines.size(); ++i)
        EXPECT_EQ(deadlines[i], first_end + static_cast<std::int64_t>(i + 1) * kPeriod) << "frame " << i;
}

TEST(FrameSchedule, AFrameLateByUpToAPeriodKeepsTheSchedule) {
    FrameSchedule schedule(kPeriod);
    EXPECT_EQ(schedule.NextDeadline(0), kPeriod);
    // The frame due at 20 ms ends at 40 ms: exactly a period late, still on
    // schedule, and the next is due at 60 ms (no frame is dropped).
    EXPECT_EQ(schedule.NextDeadline(2 * kPeriod), 2 * kPeriod);
    EXPECT_EQ(schedule.NextDeadline(2 * kPeriod + kMs), 3 * kPeriod);
    EXPECT_EQ(schedule.Start(), 0);
}

TEST(FrameSchedule, AFrameLateByMoreThanAPeriodStartsAgainFromItsEnd) {
    for (std::int64_t late : {kPeriod + 1, 3 * kPeriod + 7 * kMs, 2000 * kMs}) {
        FrameSchedule schedule(kPeriod);
        schedule.NextDeadline(0);
        schedule.NextDeadline(kPeriod + kMs);
        // The frame due at 40 ms ends `late` after it: no burst of frames to
        // catch up, the next one is a whole period after its end.
        const std::int64_t end = 2 * kPeriod + late;
        EXPECT_EQ(schedule.NextDeadline(end), end + kPeriod) << "late by " << late;
        EXPECT_EQ(schedule.Start(), end);
        // And the new schedule keeps its own whole periods.
        EXPECT_EQ(schedule.NextDeadline(end + kPeriod + 3 * kMs), end + 2 * kPeriod);
    }
}

TEST(FrameSchedule, WorksOnAClockFarFromZero) {
    // The monotonic clock's origin is the system's: a start near the top of
    // its range still gives whole periods.
    const std::int64_t start = INT64_C(0x7000000000000000);
    const std::vector<std::int64_t> deadlines = run_frames(start, {kMs, kMs, kMs}, 0);
    EXPECT_EQ(deadlines,
              (std::vector<std::int64_t>{start + kMs + kPeriod, start + kMs + 2 * kPeriod, start + kMs + 3 * kPeriod}));
}

}  // namespace
