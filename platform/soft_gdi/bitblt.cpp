// BitBlt: the block copy. The copy is clipped once, at the edges of both
// surfaces, into one BlitJob, which the row loops then carry out. Window
// surfaces are read into and written from scratch rows that are kept between
// copies, so no copy allocates once the scratch rows have grown.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/soft_gdi/gdi_state.h"
#include "platform/soft_gdi/row_loops.h"
#include "platform/soft_gdi/window_surface.h"
#include "platform/stand_in/win32_gdi.h"

using namespace pelandra::soft_gdi;

namespace {

bool rop_from_code(DWORD code, Rop& rop) {
    switch (code) {
        case SRCCOPY: rop = Rop::Copy; return true;
        case SRCPAINT: rop = Rop::Paint; return true;
        case SRCAND: rop = Rop::And; return true;
        case SRCINVERT: rop = Rop::Invert; return true;
        case WHITENESS: rop = Rop::White; return true;
        case BLACKNESS: rop = Rop::Black; return true;
        default: return false;
    }
}

// The drawable size of a device context: its bitmap's, or its window's.
bool bounds(const DeviceContext& dc, int& width, int& height) {
    if (const Surface* surface = selected_surface(dc)) {
        width = surface->width;
        height = surface->height;
        return true;
    }
    return dc.kind == DcKind::Window && window_bounds(dc, width, height);
}

Plane plane_at(Surface& surface, int x, int y) {
    Plane plane;
    plane.format = surface.format;
    plane.stride = surface.width;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * surface.width + x;
    if (surface.format == PixelFormat::Mono) {
        plane.mono = surface.mono.get() + at;
    } else {
        plane.colour = surface.pixels.get() + at;
    }
    return plane;
}

Plane scratch_plane(std::vector<std::uint32_t>& rows, int width, int height) {
    const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (rows.size() < needed) {
        rows.resize(needed);
    }
    Plane plane;
    plane.format = PixelFormat::Colour;
    plane.colour = rows.data();
    plane.stride = width;
    return plane;
}

// A copy within one surface whose rectangles overlap. Rows are visited in
// the order that reads every source row before the copy overwrites it, and
// each row goes through a scratch row, so the result is that of copying from
// an untouched picture.
void run_overlapping(BlitJob job, bool bottom_up) {
    GdiState& state = gdi_state();
    const bool mono = job.source.format == PixelFormat::Mono;
    const std::size_t row_bytes = static_cast<std::size_t>(job.width) * (mono ? 1 : sizeof(std::uint32_t));
    if (state.scratch_row.size() < static_cast<std::size_t>(job.width)) {
        state.scratch_row.resize(static_cast<std::size_t>(job.width));
    }
    BlitJob row = job;
    row.height = 1;
    for (int i = 0; i < job.height; ++i) {
        const int y = bottom_up ? job.height - 1 - i : i;
        if (mono) {
            std::memcpy(state.scratch_row.data(), job.source.mono + y * job.source.stride, row_bytes);
            row.source.mono = reinterpret_cast<std::uint8_t*>(state.scratch_row.data());
            row.target.mono = job.target.mono + y * job.target.stride;
        } else {
            std::memcpy(state.scratch_row.data(), job.source.colour + y * job.source.stride, row_bytes);
            row.source.colour = state.scratch_row.data();
            row.target.colour = job.target.colour + y * job.target.stride;
        }
        run_rows(row);
    }
}

// A mask ORed onto another, colour, bitmap waits for the AND that usually
// follows it (see GdiState::pending_paint).
bool defers(const BlitJob& job, const Surface* source, const Surface* target) {
    return job.rop == Rop::Paint && source != nullptr && source != target && source->format == PixelFormat::Mono &&
           target->format == PixelFormat::Colour;
}

// The AND joins the deferred OR when it covers exactly the same target
// pixels and reads a colour picture in another bitmap, which the OR does not
// change.
bool joins_pending_paint(const BlitJob& paint, const BlitJob& job, const Surface* source, const Surface* target) {
    return job.rop == Rop::And && source != nullptr && source != target && source->format == PixelFormat::Colour &&
           job.target.colour == paint.target.colour && job.target.stride == paint.target.stride &&
           job.width == paint.width && job.height == paint.height;
}

}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    Rop op = Rop::Copy;
    if (!rop_from_code(rop, op)) {
        return FALSE;
    }
    GdiState& state = gdi_state();
    // A deferred mask waits only for the AND that may join it; that copy
    // decides once it knows its rectangle.
    if (op != Rop::And) {
        settle_pending_paint(state);
    }
    DeviceContext* target_dc = find_context(hdc);
    if (target_dc == nullptr) {
        return FALSE;
    }
    const bool uses_source = op != Rop::White && op != Rop::Black;
    DeviceContext* source_dc = uses_source ? find_context(hdcSrc) : nullptr;
    if (uses_source && source_dc == nullptr) {
        return FALSE;
    }
    int target_width = 0;
    int target_height = 0;
    if (!bounds(*target_dc, target_width, target_height)) {
        return FALSE;
    }
    int source_width = 0;
    int source_height = 0;
    if (uses_source && !bounds(*source_dc, source_width, source_height)) {
        return FALSE;
    }
    if (cx <= 0 || cy <= 0) {
        return TRUE;
    }

    // Clip in 64 bits: positions and sizes may be anywhere in the 32-bit range.
    std::int64_t left = std::max<std::int64_t>(x, 0);
    std::int64_t top = std::max<std::int64_t>(y, 0);
    std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + cx, target_width);
    std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + cy, target_height);
    const std::int64_t shift_x = std::int64_t{x1} - x;
    const std::int64_t shift_y = std::int64_t{y1} - y;
    if (uses_source) {
        left = std::max(left, -shift_x);
        top = std::max(top, -shift_y);
        right = std::min(right, source_width - shift_x);
        bottom = std::min(bottom, source_height - shift_y);
    }
    if (left >= right || top >= bottom) {
        return TRUE;
    }

    BlitJob job;
    job.rop = op;
    job.width = static_cast<int>(right - left);
    job.height = static_cast<int>(bottom - top);
    const int tx = static_cast<int>(left);
    const int ty = static_cast<int>(top);
    const int sx = static_cast<int>(left + shift_x);
    const int sy = static_cast<int>(top + shift_y);
    job.target_background = pixel_from_color_ref(target_dc->background & 0x00FFFFFFu);
    job.target_text = pixel_from_color_ref(target_dc->text & 0x00FFFFFFu);

    Surface* target_surface = selected_surface(*target_dc);
    Surface* source_surface = uses_source ? selected_surface(*source_dc) : nullptr;

    if (uses_source) {
        job.source_background = pixel_from_color_ref(source_dc->background & 0x00FFFFFFu);
        if (source_surface != nullptr) {
            job.source = plane_at(*source_surface, sx, sy);
        } else {
            job.source = scratch_plane(state.scratch_source, job.width, job.height);
            if (!read_window_rows(*source_dc, sx, sy, job.width, job.height, job.source.colour, job.width)) {
                return FALSE;
            }
        }
    }

    if (target_surface != nullptr) {
        job.target = plane_at(*target_surface, tx, ty);
        if (state.pending_paint) {
            if (joins_pending_paint(*state.pending_paint, job, source_surface, target_surface)) {
                run_paint_then_and(*state.pending_paint, job.source);
                state.pending_paint.reset();
                return TRUE;
            }
            settle_pending_paint(state);
        }
        prepare_to_write(*target_surface);
        if (defers(job, source_surface, target_surface)) {
            state.pending_paint = job;
            return TRUE;
        }
        if (target_surface == source_surface) {
            const bool overlap =
                tx < sx + job.width && sx < tx + job.width && ty < sy + job.height && sy < ty + job.height;
            if (overlap) {
                run_overlapping(job, ty > sy);
                return TRUE;
            }
        }
        run_rows(job);
        return TRUE;
    }

    settle_pending_paint(state);
    // A window target: a plain copy of colour rows goes straight to the
    // window; anything else is composed in a scratch rectangle first.
    if (op == Rop::Copy && job.source.format == PixelFormat::Colour) {
        if (source_surface != nullptr && share_with_windows(*source_surface)) {
            job.source = plane_at(*source_surface, sx, sy);
        }
        return write_window_rows(*target_dc, tx, ty, job.width, job.height, job.source.colour,
                                 static_cast<int>(job.source.stride),
                                 source_surface != nullptr ? shared_block_of(*source_surface) : nullptr)
                   ? TRUE
                   : FALSE;
    }
    job.target = scratch_plane(state.scratch_target, job.width, job.height);
    const bool reads_target = op == Rop::Paint || op == Rop::And || op == Rop::Invert;
    if (reads_target && !read_window_rows(*target_dc, tx, ty, job.width, job.height, job.target.colour, job.width)) {
        return FALSE;
    }
    run_rows(job);
    return write_window_rows(*target_dc, tx, ty, job.width, job.height, job.target.colour, job.width) ? TRUE : FALSE;
}
