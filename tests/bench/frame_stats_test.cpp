#include "bench/session/frame_stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pelandra::bench::Frame;
using pelandra::bench::frames_between;
using pelandra::bench::ProbeEvent;
using pelandra::bench::ProbeRecord;

// A record at wall time `at` (microseconds) with the thread's processor time
// `cpu` (microseconds, 0 for none) and, for calls, its return `end`. A frame
// is kept once the wait after it begins.
ProbeRecord at(std::uint64_t time_us, ProbeEvent event, std::uint64_t cpu_us = 0, std::uint64_t end_us = 0,
               std::uint32_t detail = 0) {
    return ProbeRecord{time_us * 1000, 0, 0, event, detail, cpu_us * 1000, end_us * 1000};
}

std::vector<Frame> frames_of(const std::vector<ProbeRecord>& records) {
    return frames_between(records.data(), records.size(), 0, ~std::uint64_t{0});
}

constexpr auto kPut = ProbeEvent::SharedPut;
constexpr auto kFlush = ProbeEvent::Flush;
constexpr auto kBegin = ProbeEvent::WaitBegin;
constexpr auto kEnd = ProbeEvent::WaitEnd;
constexpr auto kClock = ProbeEvent::ClockRead;

TEST(FrameWait, RunsFromTheFlushAfterTheLastImageToTheLastClockReadAfterTheLastWait) {
    const std::vector<ProbeRecord> records = {
        at(0, kPut, 100, 5),          at(10, kPut, 0, 12),         at(20, kFlush, 200, 25),  // frame 1, then the flush
        at(30, kBegin, 300),          at(31, kEnd, 310),           at(32, kClock, 330),      // a poll, a clock read
        at(40, kBegin, 400),          at(20000, kEnd, 450),        at(20010, kClock, 470),   // the long wait
        at(20011, kClock, 480, 0, 3), at(20300, kPut, 900, 20305), at(20400, kBegin, 1000),  // frame 2
    };
    const std::vector<Frame> frames = frames_of(records);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[0].wait_measured);
    ASSERT_TRUE(frames[1].wait_measured);
    EXPECT_EQ(frames[1].wait_cpu_ns, (480 - 200) * 1000u);
    // Readings after the flush's, up to and with the last clock read's, which
    // stands for three reads in a row.
    EXPECT_EQ(frames[1].wait_stamps, 9u);
    EXPECT_TRUE(frames[1].wait_clock_marked);
    // From the second image's return to the flush.
    EXPECT_EQ(frames[1].wait_head_ns, (20 - 12) * 1000u);
}

TEST(FrameWait, StartsAtTheFirstWaitWithoutAFlushAndEndsAtTheLastReturnWithoutAClockRead) {
    const std::vector<ProbeRecord> records = {
        at(0, kPut, 100, 5), at(10, kFlush, 0, 11),  // a flush between images belongs to the frame
        at(12, kPut, 0, 15), at(30, kBegin, 300),   at(31, kEnd, 310),           at(32, kClock, 330),
        at(40, kBegin, 400), at(20000, kEnd, 450),  at(20300, kPut, 900, 20305), at(20400, kBegin, 1000),
    };
    const std::vector<Frame> frames = frames_of(records);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_TRUE(frames[1].wait_measured);
    EXPECT_EQ(frames[1].wait_cpu_ns, (450 - 300) * 1000u);
    EXPECT_FALSE(frames[1].wait_clock_marked);
    EXPECT_EQ(frames[1].wait_head_ns, (30 - 15) * 1000u);
}

TEST(FrameWait, ImagesWithoutAWaitBetweenThemAreOneFrame) {
    const std::vector<ProbeRecord> records = {
        at(0, kPut, 100, 5), at(10, kFlush, 150, 11), at(12, kPut, 0, 15), at(30, kBegin, 300), at(31, kEnd, 310),
    };
    const std::vector<Frame> frames = frames_of(records);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].puts, 2u);
}

}  // namespace
