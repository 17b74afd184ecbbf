// The bitmap loader: any bytes as a bitmap file through LoadImageA, and then
// what the sprite engine does with every picture it loads: its description
// through GetObjectA, a selection into a memory device context, a block copy
// out of it, and the release of everything. A file the loader takes must give
// a picture that all of these accept; one it refuses must simply give 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/support/property.h"
#include "fuzz/support/scratch_file.h"
#include "platform/stand_in/win32_gdi.h"

using pelandra::fuzz::require;

namespace {

// The largest side the loader takes (the reader's kMaxDimension).
constexpr LONG kLargestSide = 32768;
// The block copy's destination: large enough to hold every small picture
// whole, small enough that a huge one is clipped.
constexpr int kCanvasSide = 64;

void check_copy(HDC source, const BITMAP& description) {
    const int width = std::min<int>(description.bmWidth, kCanvasSide);
    const int height = std::min<int>(description.bmHeight, kCanvasSide);
    HDC target = CreateCompatibleDC(nullptr);
    require(target != nullptr, "a memory device context can be made");
    HBITMAP canvas = CreateCompatibleBitmap(source, width, height);
    require(canvas != nullptr, "a canvas in the picture's format can be made");
    HGDIOBJ stock = SelectObject(target, canvas);
    require(stock != nullptr, "the canvas can be selected");

    // The whole picture onto the smaller canvas: the copy clips at its edges.
    require(BitBlt(target, 0, 0, description.bmWidth, description.bmHeight, source, 0, 0, SRCCOPY) == TRUE,
            "a block copy of the whole picture succeeds");
    const int corners[4][2] = {{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
    for (const auto& corner : corners) {
        COLORREF copied = GetPixel(target, corner[0], corner[1]);
        require(copied != CLR_INVALID, "the canvas's pixels can be read");
        require(copied == GetPixel(source, corner[0], corner[1]), "the block copy copies the picture's pixels");
    }

    require(SelectObject(target, stock) == canvas, "the canvas comes back when the stock bitmap is selected");
    require(DeleteObject(canvas) == TRUE, "the canvas can be deleted");
    require(DeleteDC(target) == TRUE, "the canvas's device context can be deleted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pelandra::fuzz::ScratchFile file("picture.bmp");
    file.write({reinterpret_cast<const char*>(data), size});

    HANDLE picture = LoadImageA(nullptr, file.path().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (picture == nullptr) return 0;

    BITMAP description{};
    require(GetObjectA(picture, sizeof description, &description) == static_cast<int>(sizeof description),
            "a loaded picture has a whole description");
    require(description.bmWidth >= 1 && description.bmWidth <= kLargestSide, "a loaded picture's width is sane");
    require(description.bmHeight >= 1 && description.bmHeight <= kLargestSide, "a loaded picture's height is sane");
    require(description.bmPlanes == 1 && description.bmBitsPixel == 32, "a loaded picture is in the screen's format");
    require(description.bmWidthBytes == description.bmWidth * 4, "a loaded picture's rows are whole pixels");

    HDC source = CreateCompatibleDC(nullptr);
    require(source != nullptr, "a memory device context can be made");
    HGDIOBJ stock = SelectObject(source, picture);
    require(stock != nullptr, "a loaded picture can be selected");
    require(DeleteObject(picture) == FALSE, "a selected picture cannot be deleted");

    check_copy(source, description);

    require(SelectObject(source, stock) == picture, "the picture comes back when the stock bitmap is selected");
    require(DeleteObject(picture) == TRUE, "the picture can be deleted");
    require(DeleteObject(picture) == FALSE, "a deleted picture is gone");
    require(DeleteDC(source) == TRUE, "the picture's device context can be deleted");
    return 0;
}
