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

// The version of a picture for a window laid out at `dpi`: the largest of
// 1, 1.5 and 2 times its size, not above dpi / 96, that decodes (opaque).
// The picture takes the place of its size at 1 grown to `dpi`; `offset`
// centres the version in that place.
bool decode_picture_for_dpi(const EmbeddedPicture& source, const LargerPictures& larger, int dpi, COLORREF background,
                            DecodedPicture& picture, POINT& offset);

// A bitmap in the screen's format holding the picture, or null.
HBITMAP bitmap_from(const DecodedPicture& picture);
// An icon of the picture with its own transparency, or null.
HICON icon_from(const DecodedPicture& picture);

}  // namespace pelandra::win32
