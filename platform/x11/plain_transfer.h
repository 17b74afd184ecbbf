// Images through the plain protocol, which every server takes: the pixels
// travel through the connection, converted to the window's format where the
// server does not take them as they are.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "platform/x11/pixel_format.h"
#include "platform/x11/transfer_target.h"

namespace pelandra::x11 {

// Sends the rectangle, rows `stride` pixels apart; false when the image
// cannot be made.
bool put_plain(::Display* connection, GC gc, const PixmapFormats& formats, const TransferTarget& target, int x, int y,
               int width, int height, const std::uint32_t* pixels, int stride);

// Reads the rectangle of the target back as 0x00RRGGBB; false when the
// window is gone or the rectangle lies outside it.
bool read_plain(::Display* connection, const TransferTarget& target, int x, int y, int width, int height,
                std::uint32_t* pixels, int stride);

}  // namespace pelandra::x11
