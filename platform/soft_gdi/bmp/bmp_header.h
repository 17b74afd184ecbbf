// The headers of a bitmap file, checked: what the pixel reader may rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelandra::soft_gdi::bmp {

enum class Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct BmpLayout {
    int width = 0;
    int height = 0;  // always positive
    bool top_down = false;
    int bits_per_pixel = 0;
    Compression compression = Compression::Rgb;
    std::uint64_t pixel_offset = 0;
    // The palette, 0x00RRGGBB, for 1, 4 and 8 bits per pixel.
    std::uint32_t palette[256] = {};
    int palette_size = 0;
    // Channel masks for 16 and 32 bits per pixel.
    std::uint32_t masks[3] = {};
    // Uncompressed files: bytes per row and the size of the pixel data.
    std::uint64_t row_bytes = 0;
    std::uint64_t data_bytes = 0;
};

// The bytes that must be read to parse the headers and the palette.
constexpr std::size_t kHeaderReadSize = 14 + 124 + 12 + 256 * 4;

// Parses and checks the headers. `prefix` is the start of the file (at most
// kHeaderReadSize bytes of it) and `file_size` the size of the whole file.
bool parse_bmp_headers(std::span<const std::uint8_t> prefix, std::uint64_t file_size, BmpLayout& layout);

// The most bytes of the file the pixel reader can use, from its start.
std::uint64_t useful_file_size(const BmpLayout& layout, std::uint64_t file_size);

}  // namespace pelandra::soft_gdi::bmp
