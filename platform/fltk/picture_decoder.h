// Decoding the pictures compiled into the program into 0x00RRGGBB pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/embedded_picture.h"
#include "platform/win32.h"

namespace pelandra::fltk {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // rows of `width` pixels, 0x00RRGGBB
};

// Reads a GIF, PNG or BMP file's bytes. Transparent pixels take the colour
// `background` (0x00BBGGRR). False, and an empty picture, for anything else
// or a damaged file.
bool decode_picture(const EmbeddedPicture& source, COLORREF background, DecodedPicture& picture);

}  // namespace pelandra::fltk
