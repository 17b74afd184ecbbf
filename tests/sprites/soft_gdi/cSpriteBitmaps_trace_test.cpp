// cSpriteBitmaps' developer trace, which the software drawing services write
// to the standard error stream (on Windows it goes to a debugger).
#include <gtest/gtest.h>

#include "sprites/cSpriteBitmaps.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;

TEST(cSpriteBitmaps, TraceTextsGoToTheDeveloperTrace) {
    TempFolder folder;
    const std::string good = WriteBitmapFile(folder, "s.bmp", 2, 2, Pixels(4, kRed));
    testing::internal::CaptureStderr();
    {
        cSpriteBitmaps sheet;
        sheet.CreateFromFile(folder.file("none.bmp"), 1, 1);
        sheet.CreateFromFile(good, 1, 1, folder.file("none.bmp"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "m_cSpriteBitmaps:Initialise\nFailed to create sprite DC/Bitmap\nFailed to create mask DC/Bitmap\n"
              "m_cSpriteBitmaps:Terminate\n");
}

}  // namespace
