// The reader of the Windows bitmap file format.
//
// It reads 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE8, RLE4
// and bit-field files, bottom-up and top-down, with the core (12-byte) and the
// later (40- to 124-byte) information headers. Everything else is refused:
// truncated files, sizes that do not add up, pictures wider or taller than
// kMaxDimension or larger than kPicturePixelBudget, files that are no bitmap
// at all. Nothing is sized from a header before the file is known to hold the
// picture it declares: an uncompressed file must hold every row, and
// run-length codes are read through once, without pixels, before the picture
// is allocated. A hostile file so costs no more memory than a real picture of
// its stated size, and never more than a picture of kPicturePixelBudget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pelandra::soft_gdi::bmp {

constexpr int kMaxDimension = 32768;

// The most pixels a picture may have: 4096 x 4096, 64 MiB once decoded. The
// saver's largest picture is its background tile, a few hundred pixels a
// side, and a picture the size of a 4K screen fits twice over. A sprite sheet
// costs about three times its picture (the sheet, its mask and a working
// copy), so even six pictures at the budget stay near a gigabyte; a few
// hundred bytes of run-length codes that declare 32768 x 32768 pixels would
// ask for 4 GiB a surface.
constexpr std::uint64_t kPicturePixelBudget = std::uint64_t{4096} * 4096;

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    // Rows from the top, 0x00RRGGBB.
    std::unique_ptr<std::uint32_t[]> pixels;
};

// Reads a whole file held in memory.
bool decode_bmp(std::span<const std::uint8_t> file, DecodedBitmap& out);

// Reads the file at `path`, never more of it than its headers say it needs
// nor more than its size when it was looked at; anything but a regular file
// (a named pipe, a device, a folder) is refused without being opened.
bool decode_bmp_file(const char* path, DecodedBitmap& out);

}  // namespace pelandra::soft_gdi::bmp
