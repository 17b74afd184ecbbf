// Pictures the tests compare with what a window shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace desktop {

// Reads a 24-bit bottom-up bitmap file into 0x00RRGGBB pixels, top row first.
std::vector<std::uint32_t> read_bitmap24(const std::filesystem::path& file, int& width, int& height);

// Reads a PNG file and lays it over `ground` (0x00RRGGBB) as a window shows
// it: each channel c * a + ground * (255 - a), divided by 255 rounding to the
// nearest. 0x00RRGGBB pixels, top row first; empty if the file is unreadable.
std::vector<std::uint32_t> read_png_over(const std::filesystem::path& file, std::uint32_t ground, int& width,
                                         int& height);

}  // namespace desktop
