// Window device contexts: their size, and reading and writing their pixels
// through the window backend. The headless desktop reads as black and
// swallows whatever is copied onto it.
#pragma once

#include <cstdint>

#include "platform/soft_gdi/gdi_state.h"

namespace pelandra::soft_gdi {

// The size of the window's drawable area; false when the window is gone.
bool window_bounds(const DeviceContext& dc, int& width, int& height);
// The rectangles given are already clipped to the window.
bool read_window_rows(const DeviceContext& dc, int x, int y, int width, int height, std::uint32_t* pixels, int stride);
// `block` is the window backend's block that holds the rows, or nullptr.
bool write_window_rows(const DeviceContext& dc, int x, int y, int width, int height, const std::uint32_t* pixels,
                       int stride, WindowBackend::SharedBlock* block = nullptr);

}  // namespace pelandra::soft_gdi
