// Direct access to the pixels behind device contexts and bitmaps, for the
// windowing layer of this platform (a picture box that keeps its picture in a
// memory device context, a window that shows a bitmap) and for tests. Portable
// code never includes this header; it draws through the drawing services.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/stand_in/win32_types.h"

namespace pelandra::soft_gdi {

// The pixels of one bitmap, valid until the next call that creates or deletes
// a device context or bitmap. Colour pixels are 0x00RRGGBB; monochrome pixels
// are bytes, 0x00 black and 0xFF white. Rows are
// `stride` pixels apart. Of `colour` and `mono`, the one of the bitmap's
// format points at the pixels and the other is null.
struct SurfaceView {
    int width = 0;
    int height = 0;
    int stride = 0;
    int bits_per_pixel = 0;  // 1 or 32
    std::uint32_t* colour = nullptr;
    std::uint8_t* mono = nullptr;
};

// The bitmap selected into a memory device context; false for other handles.
bool view_context(HDC hdc, SurfaceView& view);

// A new colour bitmap holding a copy of 0x00RRGGBB rows; 0 on failure.
HBITMAP create_colour_bitmap(int width, int height, const std::uint32_t* pixels, int stride);

// How many device contexts and bitmaps are alive (the stock bitmap included).
std::size_t live_context_count();
std::size_t live_bitmap_count();

}  // namespace pelandra::soft_gdi
