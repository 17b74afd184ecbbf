// Decoding the pictures compiled into the program (GIF, PNG, BMP) with the
// system's imaging component, and turning them into the system's objects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/embedded_picture.h"
#include "platform/win32.h"

namespace pelandra::win32 {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // Rows of `width` pixels from the top, 0xAARRGGBB: the order of the
    // system's 32-bit device-independent bitmaps.
    std::vector<std::uint32_t> pixels;
};

// Reads a picture file's bytes. Transparent and partly transparent pixels are
// laid over `background` (0x00BBGGRR or a system colour), and every pixel
// comes out opaque; with `keep_alpha` they keep their own transparency
// instead. False, and an empty picture, for anything the system cannot read.
bool decode_picture(const EmbeddedPicture& source, COLORREF background, bool keep_alpha, DecodedPicture& picture);

// A bitmap in the screen's format holding the picture, or null.
HBITMAP bitmap_from(const DecodedPicture& picture);
// An icon of the picture with its own transparency, or null.
HICON icon_from(const DecodedPicture& picture);

}  // namespace pelandra::win32
