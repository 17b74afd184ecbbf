// cSpriteBitmaps' developer trace, which reaches the standard error stream
// only while a debugger traces the program (on Windows it goes to a debugger).
#include <gtest/gtest.h>

#include "sprites/cSpriteBitmaps.h"
#include "support/traced_run.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

TEST(cSpriteBitmaps, TraceTextsGoToTheDeveloperTrace) {
    TempFolder folder;
    const std::string good = WriteBitmapFile(folder, "s.bmp", 2, 2, Pixels(4, kRed));
    auto use_a_sheet = [&] {
        cSpriteBitmaps sheet;
        sheet.CreateFromFile(folder.file("none.bmp"), 1, 1);
        sheet.CreateFromFile(good, 1, 1, folder.file("none.bmp"));
    };
    EXPECT_EQ(StandardErrorUnderTracer(use_a_sheet),
              "m_cSpriteBitmaps:Initialise\nFailed to create sprite DC/Bitmap\nFailed to create mask DC/Bitmap\n"
              "m_cSpriteBitmaps:Terminate\n");
    testing::internal::CaptureStderr();
    use_a_sheet();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the trace reached a program run without a debugger";
}

}  // namespace
