/*
 * Exposes the pixels behind a context or bitmap handle in place, copies caller rows into a new
 * bitmap, and counts live table entries, all through the shared GDI state.
 */
#include "platform/soft_gdi/surface_access.h"

#include <cstring>

#include "platform/soft_gdi/gdi_state.h"

namespace pelandra::soft_gdi {

namespace {

bool describe(Surface* surface, SurfaceView& view) {
    if (surface == nullptr) {
        return false;
    }
    view.width = surface->width;
    view.height = surface->height;
    // Surface rows are packed with no gap, so the stride equals the width.
    view.stride = surface->width;
    view.bits_per_pixel = surface->format == PixelFormat::Mono ? 1 : 32;
    view.colour = surface->format == PixelFormat::Colour ? surface->pixels.get() : nullptr;
    view.mono = surface->mono.get();
    return true;
}

}  // namespace

bool view_context(HDC hdc, SurfaceView& view) {
    // The caller reads or writes the pixels directly.
    settle_pending_paint(gdi_state());
    const DeviceContext* dc = find_context(hdc);
    return dc != nullptr && describe(selected_surface(*dc), view);
}

HBITMAP create_colour_bitmap(int width, int height, const std::uint32_t* pixels, int stride) {
    Surface surface;
    // Each row copy reads `width` pixels, hence the stride check; allocation is tested last, so
    // bad arguments allocate nothing.
    if (pixels == nullptr || stride < width || !allocate_surface(surface, PixelFormat::Colour, width, height)) {
        return nullptr;
    }
    // Row by row, since source rows may be padded: with width 3 and stride 4, row 2 goes from
    // pixel 8 to pixel 6.
    for (int y = 0; y < height; ++y) {
        std::memcpy(surface.pixels.get() + static_cast<std::ptrdiff_t>(y) * width,
                    pixels + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4);
    }
    return reinterpret_cast<HBITMAP>(gdi_state().bitmaps.insert(std::move(surface)));
}

std::size_t live_context_count() { return gdi_state().contexts.live_count(); }

std::size_t live_bitmap_count() { return gdi_state().bitmaps.live_count(); }

}  // namespace pelandra::soft_gdi
