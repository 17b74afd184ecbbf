// Reading and setting single pixels.
#include "platform/soft_gdi/gdi_state.h"
#include "platform/soft_gdi/window_surface.h"
#include "platform/stand_in/win32_gdi.h"

using namespace pelandra::soft_gdi;

namespace {

// The right and bottom edges are outside: in a width of 10, x = 9 passes and x = 10 fails.
bool inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

// A colour drawn on a monochrome surface becomes the nearer of black and white.
std::uint8_t mono_from_color_ref(COLORREF color) {
    // The three channels add up to 0 through 765, and white starts at 383, just over half. Pure
    // red gives 255 and becomes black; yellow gives 510 and becomes white.
    const unsigned sum = (color & 0xFFu) + ((color >> 8) & 0xFFu) + ((color >> 16) & 0xFFu);
    return sum > 382 ? kMonoWhite : kMonoBlack;
}

}  // namespace

COLORREF GetPixel(HDC hdc, int x, int y) {
    // A deferred copy may still have to change the pixel, so it is carried out before anything is
    // read.
    settle_pending_paint(gdi_state());
    const DeviceContext* dc = find_context(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    if (const Surface* surface = selected_surface(*dc)) {
        if (!inside(x, y, surface->width, surface->height)) {
            return CLR_INVALID;
        }
        // Both factors are widened before the multiplication, so a large surface cannot overflow
        // int. With width 10, the point (3, 2) is at 2 * 10 + 3 = 23.
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->width) + static_cast<std::size_t>(x);
        if (surface->format == PixelFormat::Mono) {
            return surface->mono[at] != kMonoBlack ? 0x00FFFFFFu : 0x00000000u;
        }
        return color_ref_from_pixel(surface->pixels[at]);
    }
    int width = 0;
    int height = 0;
    std::uint32_t pixel = 0;
    // The tests run from left to right: window_bounds fills width and height before inside reads
    // them, and the window is read only for a point within them.
    if (dc->kind != DcKind::Window || dc->headless || !window_bounds(*dc, width, height) ||
        !inside(x, y, width, height) || !read_window_rows(*dc, x, y, 1, 1, &pixel, 1)) {
        return CLR_INVALID;
    }
    return color_ref_from_pixel(pixel & 0x00FFFFFFu);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    settle_pending_paint(gdi_state());
    const DeviceContext* dc = find_context(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    // Without the top byte, a returned colour can never equal CLR_INVALID, which has all bits set.
    const COLORREF rgb = color & 0x00FFFFFFu;
    if (Surface* surface = selected_surface(*dc)) {
        if (!inside(x, y, surface->width, surface->height)) {
            return CLR_INVALID;
        }
        // This has to precede the store, because the window system may still be reading a shared
        // block.
        prepare_to_write(*surface);
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->width) + static_cast<std::size_t>(x);
        if (surface->format == PixelFormat::Mono) {
            // The result is the colour that was stored, not the one asked for: setting red here
            // stores black and returns 0.
            surface->mono[at] = mono_from_color_ref(rgb);
            return surface->mono[at] != kMonoBlack ? 0x00FFFFFFu : 0x00000000u;
        }
        surface->pixels[at] = pixel_from_color_ref(rgb);
        return rgb;
    }
    int width = 0;
    int height = 0;
    const std::uint32_t pixel = pixel_from_color_ref(rgb);
    if (dc->kind != DcKind::Window || !window_bounds(*dc, width, height) || !inside(x, y, width, height) ||
        !write_window_rows(*dc, x, y, 1, 1, &pixel, 1)) {
        return CLR_INVALID;
    }
    return rgb;
}
