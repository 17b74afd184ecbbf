// Pictures the tests compare with what a window shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace desktop {

// Reads a 24-bit bottom-up bitmap file into 0x00RRGGBB pixels, top row first.
std::vector<std::uint32_t> read_bitmap24(const std::filesystem::path& file, int& width, int& height);

}  // namespace desktop
