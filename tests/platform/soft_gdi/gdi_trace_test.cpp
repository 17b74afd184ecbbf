// The developer trace goes to the standard error stream, one line per text.
#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

TEST(GdiTrace, EachTextIsOneLineOnStandardError) {
    testing::internal::CaptureStderr();
    OutputDebugStringA("m_cSpriteBitmaps:Initialise");
    OutputDebugStringA("Error: Object not initialised\n");
    OutputDebugStringA(nullptr);
    OutputDebugStringA("");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "m_cSpriteBitmaps:Initialise\nError: Object not initialised\n\n");
}

}  // namespace
