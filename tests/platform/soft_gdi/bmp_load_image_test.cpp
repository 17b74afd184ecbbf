// LoadImageA: bitmap files become bitmaps in the screen's colour format.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/win32.h"
#include "tests/platform/bmp_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using bmp_writer::Compression;
using bmp_writer::Form;

constexpr UINT kFromFile = LR_LOADFROMFILE;

// The four pixels all differ, so swapped channels, a vertical flip or a horizontal flip would each
// change at least one of the colours read back.
TEST(BmpLoadImage, LoadsAFileAsAColourBitmap) {
    TempFolder folder;
    // 0x00RRGGBB in the file: red, green / blue, white.
    bmp_writer::Picture picture{2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
    bmp_writer::Save(folder.file("sheet.bmp"), bmp_writer::Write(picture, Form{4, Compression::Rle4, false, 40, {}}));
    // A requested size of 0 by 0 keeps the size stored in the file, as the 2 by 2 description
    // below confirms.
    HANDLE loaded =
        LoadImageA(GetModuleHandleA(nullptr), folder.file("sheet.bmp").c_str(), IMAGE_BITMAP, 0, 0, kFromFile);
    ASSERT_NE(loaded, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(loaded, 24, &description), 24);
    EXPECT_EQ(description.bmWidth, 2);
    EXPECT_EQ(description.bmHeight, 2);
    EXPECT_EQ(description.bmBitsPixel, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    // GetPixel reads through a context, so the bitmap is selected into one. The previous object is
    // kept because it must go back before DeleteObject, which refuses a bitmap that is still
    // selected.
    HGDIOBJ old = SelectObject(dc, loaded);
    // Colour references are 0x00BBGGRR.
    EXPECT_EQ(GetPixel(dc, 0, 0), 0x0000FFu);
    EXPECT_EQ(GetPixel(dc, 1, 0), 0x00FF00u);
    // The lower left pixel is blue, 0x0000FF in the file, and reads as 0xFF0000 here because a
    // colour reference keeps blue in its high byte.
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
    // The last three cases use the good file, so there the refusal comes from the type, the flags
    // or the requested width and not from the contents.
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
    // The same good file loads with plain arguments, which shows that it was not the cause of the
    // refusals above.
    HANDLE loaded = LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 0, 0, kFromFile);
    EXPECT_NE(loaded, nullptr);
    DeleteObject(loaded);
}

// What one load costs, measured in a child process of its own, so that the
// memory the load takes shows as the growth of that process's peak resident
// size and nothing else the tests did counts.
struct LoadCost {
    // The child sends this struct through a pipe as raw bytes, so it must hold plain values only,
    // with no pointers or owning members.
    bool loaded = false;
    long peak_growth_kib = 0;
    double milliseconds = 0;
};

LoadCost LoadInChild(const std::string& path) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        // A load that hangs is ended by the alarm and fails, rather than
        // stopping the tests.
        alarm(30);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        HANDLE loaded = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, kFromFile);
        const auto end = std::chrono::steady_clock::now();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        LoadCost cost{loaded != nullptr, after.ru_maxrss - before.ru_maxrss,
                      std::chrono::duration<double, std::milli>(end - start).count()};
        const bool sent = write(pipe_ends[1], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
        _exit(sent ? 0 : 1);
    }
    close(pipe_ends[1]);
    LoadCost cost;
    const bool received = child > 0 && read(pipe_ends[0], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
    close(pipe_ends[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    EXPECT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the loading process failed";
    return cost;
}

// A named pipe would block the opening until a writer comes, and a device
// never ends: neither is a picture, and both are refused at once.
TEST(BmpLoadImage, ANamedPipeOrADeviceGivesZeroAtOnce) {
    TempFolder folder;
    const std::string pipe_path = folder.file("pipe.bmp");
    ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
    const std::string zero_link = folder.file("zero.bmp");
    ASSERT_EQ(symlink("/dev/zero", zero_link.c_str()), 0);
    for (const std::string& path : {pipe_path, zero_link, std::string("/dev/zero"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(LoadInChild(path).loaded);
    }
}

bmp_writer::Bytes Repeated(std::initializer_list<std::uint8_t> pattern, int times) {
    bmp_writer::Bytes bytes;
    for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), pattern);
    return bytes;
}

// Files of a few hundred bytes that declare pictures far larger than they
// hold, or than any picture of this system, are refused before anything is
// allocated for the picture.
TEST(BmpLoadImage, AFileThatDeclaresMoreThanItHoldsIsRefusedCheaply) {
    TempFolder folder;
    using bmp_writer::Declaring;
    const bmp_writer::Bytes end_of_bitmap = {0, 1};
    // Runs of 255 pixels, and no end-of-bitmap code: the rows run out first.
    const bmp_writer::Bytes runs = Repeated({0xFF, 0x12}, 189);
    // Each pair ends a line without drawing, so 100 of them move down 100 rows out of 4096 and
    // then the data stops with no end-of-bitmap code.
    const bmp_writer::Bytes line_ends = Repeated({0, 0}, 100);
    struct Case {
        const char* name;
        bmp_writer::Bytes file;
    };
    // The budget is 4096 x 4096 pixels, 64 MiB at four bytes each. Ending at once is allowed
    // within it, as the last load shows, so the cases that do so are refused for their size alone.
    // The 1-bit picture of 8192 x 4096 has all its rows, 1024 bytes times 4096, and is refused for
    // its pixel count.
    const Case cases[] = {
        {"RLE8, 32768 x 32768, ending at once", Declaring(32768, 32768, 8, Compression::Rle8, end_of_bitmap)},
        {"RLE4, 32768 x 32768, its codes running out", Declaring(32768, 32768, 4, Compression::Rle4, runs)},
        {"RLE8, one row beyond the budget, ending at once", Declaring(4096, 4097, 8, Compression::Rle8, end_of_bitmap)},
        {"RLE4 within the budget, its codes running out", Declaring(4096, 4096, 4, Compression::Rle4, runs)},
        {"RLE8 within the budget, its rows running out", Declaring(4096, 4096, 8, Compression::Rle8, line_ends)},
        {"uncompressed, 32768 x 32768, its rows missing", Declaring(32768, 32768, 1, Compression::Rgb, runs)},
        // 4 MB of rows, all there, for 32 M pixels.
        {"uncompressed beyond the budget",
         Declaring(8192, 4096, 1, Compression::Rgb, bmp_writer::Bytes(4 << 20, 0x55))},
    };
    // The size is 14 + 40 bytes of headers, 256 palette entries of 4 bytes and 2 bytes of codes.
    // The next one is 54 + 64 + 378.
    EXPECT_EQ(cases[0].file.size(), 1080u);
    EXPECT_EQ(cases[1].file.size(), 496u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bmp_writer::Save(folder.file("declared.bmp"), c.file);
        const LoadCost cost = LoadInChild(folder.file("declared.bmp"));
        EXPECT_FALSE(cost.loaded);
        // The bound leaves room for reading the 4 MiB file, yet lies well below the 64 MiB that
        // even the pictures within the budget would take.
        EXPECT_LT(cost.peak_growth_kib, 16 * 1024);
        RecordProperty(c.name,
                       std::to_string(cost.milliseconds) + " ms, " + std::to_string(cost.peak_growth_kib) + " KiB");
    }
    // The measure sees a picture that is made: one at the budget, 64 MiB.
    bmp_writer::Save(folder.file("declared.bmp"), Declaring(4096, 4096, 8, Compression::Rle8, end_of_bitmap));
    const LoadCost made = LoadInChild(folder.file("declared.bmp"));
    EXPECT_TRUE(made.loaded);
    // 4096 x 4096 pixels of 4 bytes are 65536 KiB. Reaching that shows the small growth above is
    // not just a blind measurement.
    EXPECT_GE(made.peak_growth_kib, 64 * 1024);
}

}  // namespace
