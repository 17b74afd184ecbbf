// The reader of the Windows bitmap file format.
//
// It reads 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE8, RLE4
// and bit-field files, bottom-up and top-down, with the core (12-byte) and the
// later (40- to 124-byte) information headers. Everything else is refused:
// truncated files, sizes that do not add up, pictures wider or taller than
// kMaxDimension, files that are no bitmap at all. The headers are checked
// before the pixels are allocated, so a hostile file costs no more memory than
// a real picture of its stated size, and never more than a picture of
// kMaxDimension x kMaxDimension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pelandra::soft_gdi::bmp {

constexpr int kMaxDimension = 32768;

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    // Rows from the top, 0x00RRGGBB.
    std::unique_ptr<std::uint32_t[]> pixels;
};

// Reads a whole file held in memory.
bool DecodeBmp(std::span<const std::uint8_t> file, DecodedBitmap& out);

// Reads the file at `path`, never more of it than its headers say it needs.
bool DecodeBmpFile(const char* path, DecodedBitmap& out);

}  // namespace pelandra::soft_gdi::bmp
