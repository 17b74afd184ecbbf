// The leaf loops of a block copy: one small loop per raster operation and
// pixel-format pair, over rows already clipped. They are plain loops over
// restrict-qualified rows so that the compiler vectorises them at -O3. The
// plain copy is such a loop too: inlined, it beats a call of the C library's
// memcpy on rows as short as a sprite's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/soft_gdi/surface.h"

namespace pelandra::soft_gdi {

enum class Rop { Copy, Paint, And, Invert, White, Black };

// One side of a copy: the first pixel of the rectangle, a colour pixel or a
// monochrome byte as the format says (the other pointer is null), and the
// row distance in pixels.
struct Plane {
    PixelFormat format = PixelFormat::Colour;
    std::uint32_t* colour = nullptr;
    std::uint8_t* mono = nullptr;
    std::ptrdiff_t stride = 0;
};

// One clipped copy. The colours are in the screen's pixel format: the
// source's background colour decides which colour pixels become white on a
// monochrome target, and the target's background and text colours are what
// white and black monochrome pixels become on a colour target.
struct BlitJob {
    Rop rop = Rop::Copy;
    Plane target;
    Plane source;
    int width = 0;
    int height = 0;
    std::uint32_t source_background = 0;
    std::uint32_t target_background = 0;
    std::uint32_t target_text = 0;
};

// Runs the copy row by row, top to bottom. The two rectangles must not share
// memory; overlapping copies within one surface go through a scratch row.
void run_rows(const BlitJob& job);

// A monochrome mask ORed onto a colour rectangle (`paint`, an SRCPAINT from a
// monochrome source onto a colour target) and then a colour picture ANDed
// onto the same rectangle (`picture` gives the AND's source rows), in one
// pass: each target pixel is read and written once instead of twice, with
// the same result as the two copies one after the other.
void run_paint_then_and(const BlitJob& paint, const Plane& picture);

}  // namespace pelandra::soft_gdi
