// The frame schedule, driven by a clock of the test's own: deadlines at whole
// periods from the start whatever each frame's work and wait took, and a new
// start after a frame that ended more than a period late. And the platform's
// wait to a deadline on the monotonic clock, which must never end early nor
// spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/forms/frame_wait.h"
#include "saver/frame_pacer.h"
#include "tests/scene/process_watch.h"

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

// The platform's wait, on the real clock. A wait that never ended would hang
// the test: the watchdog ends it instead.
class PlatformFrameWait : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene_test::start_watchdog(20)); }
    void TearDown() override { scene_test::stop_watchdog(); }
};

TEST_F(PlatformFrameWait, NeverEndsBeforeItsDeadline) {
    FrameWait wait;
    // Deadlines that are no whole number of milliseconds, as the schedule's
    // are on a clock of nanoseconds.
    for (std::int64_t left : {INT64_C(7300000), INT64_C(1), INT64_C(19999999), INT64_C(250000)}) {
        const std::int64_t deadline = MonotonicNanoseconds() + left;
        wait.Until(deadline);
        EXPECT_GE(MonotonicNanoseconds(), deadline) << "a wait of " << left << " ns";
    }
}

TEST_F(PlatformFrameWait, APassedDeadlineReturnsAfterOneRoundOfEvents) {
    FrameWait wait;
    const std::int64_t start = MonotonicNanoseconds();
    wait.Until(start - 1000 * kMs);
    // No wait for a deadline a second in the past.
    EXPECT_LT(MonotonicNanoseconds() - start, 1000 * kMs);
}

TEST_F(PlatformFrameWait, SleepsInsteadOfSpinning) {
    FramePacer pacer(kPeriod);
    const double cpu_before = scene_test::cpu_seconds();
    const std::int64_t start = MonotonicNanoseconds();
    for (int frame = 0; frame < 26; ++frame) pacer.WaitForNextFrame();
    const std::int64_t waited = MonotonicNanoseconds() - start;
    const double cpu = scene_test::cpu_seconds() - cpu_before;
    // 25 whole periods after the first frame's deadline was set.
    EXPECT_GE(waited, 25 * kPeriod);
    // A wait that spun would burn the whole half second.
    EXPECT_LT(cpu, 0.25) << "the wait used " << cpu << " s of processor time in " << waited / kMs << " ms";
}

}  // namespace
