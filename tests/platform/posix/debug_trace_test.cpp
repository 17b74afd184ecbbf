// The developer trace reaches a debugger that traces the program, one line
// per text, and nobody else: a user's terminal or a screen-saver daemon's log
// never sees it.
#include <gtest/gtest.h>

#include "platform/win32.h"
#include "support/traced_run.h"

namespace {

void WriteSomeTexts() {
    OutputDebugStringA("m_cSpriteBitmaps:Initialise");
    OutputDebugStringA("Error: Object not initialised\n");
    OutputDebugStringA(nullptr);
    OutputDebugStringA("");
}

TEST(DebugTrace, EachTextIsOneLineForATracingDebugger) {
    EXPECT_EQ(StandardErrorUnderTracer(WriteSomeTexts),
              "m_cSpriteBitmaps:Initialise\nError: Object not initialised\n\n");
}

TEST(DebugTrace, WithoutADebuggerNothingIsWritten) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    WriteSomeTexts();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
