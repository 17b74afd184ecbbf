// The pixel readers behind decode_bmp, one per storage form. Each writes
// 0x00RRGGBB rows from the top into `pixels` (width x height) and reads only
// inside `data`, the file's bytes from the start of its pixel data.
#pragma once

#include <cstdint>
#include <span>

#include "platform/soft_gdi/bmp/bmp_header.h"

namespace pelandra::soft_gdi::bmp {

void read_uncompressed(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint32_t* pixels);

// False when the data ends before the end-of-bitmap code while rows remain.
// Pixels the codes skip stay as they were (black in a fresh picture). With
// `pixels` null the codes are only checked, so that a file can be refused
// before its picture is allocated.
bool read_run_length(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint32_t* pixels);

}  // namespace pelandra::soft_gdi::bmp
