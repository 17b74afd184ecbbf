// The frame wait sleeps in the event wait (the toolkit's on Linux, the
// system's message wait on Windows) until its deadline, and keeps its pace
// where the tick count passes 2^31 and where it wraps.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/test_seam.h"
#include "platform/win32.h"
#include "saver/mScreenSaver.h"
#include "tests/scene/process_watch.h"

namespace {

using scene_test::cpu_seconds;

class FrameWait : public ::testing::Test {
protected:
    // A wait that never ended would hang the test: the watchdog ends it instead.
    void SetUp() override { ASSERT_TRUE(scene_test::start_watchdog(20)); }
    void TearDown() override {
        scene_test::stop_watchdog();
        pelandra::test_seam::set_tick_offset(0);
    }

    // Puts the tick count `before` milliseconds ahead of `mark`.
    static void tick_count_near(std::uint32_t mark, std::uint32_t before) {
        pelandra::test_seam::set_tick_offset(0);
        std::int64_t now = GetTickCount();
        pelandra::test_seam::set_tick_offset(static_cast<std::int64_t>(mark) - before - now);
    }
};

TEST_F(FrameWait, KeepsItsPaceAcrossTheSignAndTheWrapOfTheTickCount) {
    for (std::uint32_t mark : {0x80000000u, 0u, 1000u}) {
        tick_count_near(mark, 45);
        // Frames of 20 ms, as the animation paces them, straddling the mark.
        for (int frame = 0; frame < 6; ++frame) {
            const std::uint32_t start = GetTickCount();
            const auto deadline = static_cast<std::int32_t>(start + 20u);
            WaitForTick(deadline);
            const std::uint32_t waited = GetTickCount() - start;
            EXPECT_GE(waited, 20u) << "mark " << mark << ", frame " << frame;
        }
    }
}

TEST_F(FrameWait, APassedDeadlineReturnsAfterOneRoundOfEvents) {
    const std::uint32_t start = GetTickCount();
    WaitForTick(static_cast<std::int32_t>(start - 1000u));
    // One round of events, no waiting for a deadline a second in the past,
    // nor for one four weeks ahead, which is what a plain comparison of the
    // wrapped numbers would have made of it.
    EXPECT_LT(GetTickCount() - start, 1000u);
}

TEST_F(FrameWait, SleepsInsteadOfSpinning) {
    const double cpu_before = cpu_seconds();
    const std::uint32_t start = GetTickCount();
    for (int frame = 0; frame < 25; ++frame) WaitForTick(static_cast<std::int32_t>(GetTickCount() + 20u));
    const std::uint32_t waited = GetTickCount() - start;
    const double cpu = cpu_seconds() - cpu_before;
    EXPECT_GE(waited, 500u);
    // A wait that spun would burn the whole half second.
    EXPECT_LT(cpu, 0.25) << "the wait used " << cpu << " s of processor time in " << waited << " ms";
}

}  // namespace
