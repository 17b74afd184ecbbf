// LoadImageA: bitmap files become bitmaps in the screen's colour format.
#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/platform/bmp_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using bmp_writer::Compression;
using bmp_writer::Form;

constexpr UINT kFromFile = LR_LOADFROMFILE;

TEST(BmpLoadImage, LoadsAFileAsAColourBitmap) {
    TempFolder folder;
    // 0x00RRGGBB in the file: red, green / blue, white.
    bmp_writer::Picture picture{2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
    bmp_writer::Save(folder.file("sheet.bmp"), bmp_writer::Write(picture, Form{4, Compression::Rle4, false, 40, {}}));
    HANDLE loaded = LoadImageA(GetModuleHandleA(nullptr), folder.file("sheet.bmp").c_str(), IMAGE_BITMAP, 0, 0, kFromFile);
    ASSERT_NE(loaded, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(loaded, 24, &description), 24);
    EXPECT_EQ(description.bmWidth, 2);
    EXPECT_EQ(description.bmHeight, 2);
    EXPECT_EQ(description.bmBitsPixel, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, loaded);
    // Colour references are 0x00BBGGRR.
    EXPECT_EQ(GetPixel(dc, 0, 0), 0x0000FFu);
    EXPECT_EQ(GetPixel(dc, 1, 0), 0x00FF00u);
    EXPECT_EQ(GetPixel(dc, 0, 1), 0xFF0000u);
    EXPECT_EQ(GetPixel(dc, 1, 1), 0xFFFFFFu);
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(loaded));
    DeleteDC(dc);
}

TEST(BmpLoadImage, AnythingButABitmapFileGivesZero) {
    TempFolder folder;
    const std::string good = folder.file("good.bmp");
    bmp_writer::Save(good, bmp_writer::Write(bmp_writer::Picture{1, 1, {0}}, Form{}));
    folder.write("text.bmp", "this is not a picture\n");
    folder.write("empty.bmp", "");
    struct Case {
        const char* name;
        std::string path;
        UINT type;
        int cx;
        UINT flags;
    };
    const Case cases[] = {
        {"missing file", folder.file("missing.bmp"), IMAGE_BITMAP, 0, kFromFile},
        {"a folder", folder.path().string(), IMAGE_BITMAP, 0, kFromFile},
        {"a text file", folder.file("text.bmp"), IMAGE_BITMAP, 0, kFromFile},
        {"an empty file", folder.file("empty.bmp"), IMAGE_BITMAP, 0, kFromFile},
        {"an icon is asked for", good, 1, 0, kFromFile},
        {"a resource is asked for", good, IMAGE_BITMAP, 0, 0},
        {"a scaled load", good, IMAGE_BITMAP, 4, kFromFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadImageA(nullptr, c.path.c_str(), c.type, c.cx, 0, c.flags), nullptr);
    }
    EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, kFromFile), nullptr);
    HANDLE loaded = LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 0, 0, kFromFile);
    EXPECT_NE(loaded, nullptr);
    DeleteObject(loaded);
}

}  // namespace
