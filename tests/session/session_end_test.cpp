// Ending a session as a person does: a key, a button, moving the mouse.
#include "session_fixture.h"

namespace session_test {
namespace {

class SessionEnd : public SessionTest {};

TEST_F(SessionEnd, AnyKeyOrButtonEndsTheSessionAndCountsIt) {
    const std::vector<std::vector<std::string>> inputs = {
        {"key", "a"}, {"key", "Escape"}, {"key", "shift"}, {"click", "1"}, {"click", "3"}, {"click", "2"},
    };
    int ended = 0;
    for (const auto& input : inputs) {
        folder().write_settings(kDefaultSettings);
        ASSERT_NE(start_session(), 0u);
        xdo(input);
        EXPECT_EQ(exit_status(), 0) << input[0] << " " << input[1];
        EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1") << input[0] << " " << input[1];
        ++ended;
    }
    EXPECT_EQ(ended, 6);
}

// The developer trace reaches only a debugger: a user who starts the saver
// from a terminal, or a daemon that keeps its log, sees nothing of it.
TEST_F(SessionEnd, ANormalSessionPrintsNothing) {
    ASSERT_NE(start_session(), 0u);
    xdo({"key", "a"});
    ASSERT_EQ(exit_status(), 0);
    EXPECT_EQ(output(), "");
}

TEST_F(SessionEnd, TheFifthCountedMoveEndsIt) {
    ASSERT_NE(start_session(), 0u);
    // The window appearing under the pointer is its first pointer event, and
    // that only records the position; the moves after it count.
    for (int i = 1; i <= 4; ++i) pointer_to(400 + i, 300);
    EXPECT_TRUE(frames_shown()) << "ended before the fifth counted move";
    EXPECT_TRUE(program().running()) << "ended before the fifth counted move";
    pointer_to(405, 300);
    EXPECT_EQ(exit_status(), 0);
}

TEST_F(SessionEnd, AMoveAfterAPauseOnlyResetsTheCount) {
    ASSERT_NE(start_session(), 0u);
    pointer_to(402, 300);  // counted: 1
    pointer_to(403, 300);  // counted: 2
    sleep_ms(3000);        // longer than the two seconds a count lasts
    pointer_to(404, 300);  // finds the count stale: reset, not counted
    for (int i = 1; i <= 4; ++i) pointer_to(404 + i, 300);
    EXPECT_TRUE(frames_shown()) << "the move after the pause was counted";
    EXPECT_TRUE(program().running()) << "the move after the pause was counted";
    pointer_to(409, 300);
    EXPECT_EQ(exit_status(), 0);
}

TEST_F(SessionEnd, TheFifthMoveIsNotTimed) {
    ASSERT_NE(start_session(), 0u);
    for (int i = 1; i <= 4; ++i) pointer_to(400 + i, 300);
    sleep_ms(3000);  // longer than the two seconds a count lasts
    EXPECT_TRUE(frames_shown());
    EXPECT_TRUE(program().running());
    pointer_to(420, 300);
    EXPECT_EQ(exit_status(), 0);
}

TEST_F(SessionEnd, AnEventAtTheLeftEdgeMakesTheNextMoveUncounted) {
    ASSERT_NE(start_session(), 0u);
    pointer_to(0, 300);                                     // counted: 1, and x = 0 is stored
    pointer_to(500, 400);                                   // not counted, however far
    for (int i = 1; i <= 3; ++i) pointer_to(500 + i, 400);  // counted: 2, 3, 4
    EXPECT_TRUE(frames_shown()) << "the move after x = 0 was counted";
    EXPECT_TRUE(program().running()) << "the move after x = 0 was counted";
    pointer_to(510, 400);  // counted: 5
    EXPECT_EQ(exit_status(), 0);
}

// A screen wider than 2184 pixels has pointer positions beyond 32767 window
// units; they are kept and compared like any other.
class WideScreenEnd : public SessionTest {
protected:
    WideScreenEnd() : SessionTest(2560, 400) {}
};

TEST_F(WideScreenEnd, MovesBeyond32767WindowUnitsEndTheSessionNormally) {
    pointer_to(2500, 200);
    start();
    ASSERT_NE(wait_for_session(), 0u);
    for (int i = 1; i <= 4; ++i) pointer_to(2500 + i, 200);
    EXPECT_TRUE(frames_shown());
    EXPECT_TRUE(program().running());
    pointer_to(2510, 200);
    EXPECT_EQ(exit_status(), 0);
    EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1");
}

}  // namespace
}  // namespace session_test
