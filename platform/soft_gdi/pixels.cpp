// Reading and setting single pixels.
#include "platform/soft_gdi/gdi_state.h"
#include "platform/soft_gdi/window_surface.h"
#include "platform/stand_in/win32_gdi.h"

using namespace pelandra::soft_gdi;

namespace {

bool Inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

// A colour drawn on a monochrome surface becomes the nearer of black and white.
std::uint32_t MonoFromColorRef(COLORREF color) {
    const unsigned sum = (color & 0xFFu) + ((color >> 8) & 0xFFu) + ((color >> 16) & 0xFFu);
    return sum > 382 ? kMonoWhite : kMonoBlack;
}

}  // namespace

COLORREF GetPixel(HDC hdc, int x, int y) {
    const DeviceContext* dc = FindContext(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    if (const Surface* surface = SelectedSurface(*dc)) {
        if (!Inside(x, y, surface->width, surface->height)) {
            return CLR_INVALID;
        }
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->width) +
                               static_cast<std::size_t>(x);
        if (surface->format == PixelFormat::Mono) {
            return surface->pixels[at] != kMonoBlack ? 0x00FFFFFFu : 0x00000000u;
        }
        return ColorRefFromPixel(surface->pixels[at]);
    }
    int width = 0;
    int height = 0;
    std::uint32_t pixel = 0;
    if (dc->kind != DcKind::Window || dc->headless || !WindowBounds(*dc, width, height) ||
        !Inside(x, y, width, height) || !ReadWindowRows(*dc, x, y, 1, 1, &pixel, 1)) {
        return CLR_INVALID;
    }
    return ColorRefFromPixel(pixel & 0x00FFFFFFu);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    const DeviceContext* dc = FindContext(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF rgb = color & 0x00FFFFFFu;
    if (Surface* surface = SelectedSurface(*dc)) {
        if (!Inside(x, y, surface->width, surface->height)) {
            return CLR_INVALID;
        }
        PrepareToWrite(*surface);
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->width) +
                               static_cast<std::size_t>(x);
        if (surface->format == PixelFormat::Mono) {
            surface->pixels[at] = MonoFromColorRef(rgb);
            return surface->pixels[at] != kMonoBlack ? 0x00FFFFFFu : 0x00000000u;
        }
        surface->pixels[at] = PixelFromColorRef(rgb);
        return rgb;
    }
    int width = 0;
    int height = 0;
    const std::uint32_t pixel = PixelFromColorRef(rgb);
    if (dc->kind != DcKind::Window || !WindowBounds(*dc, width, height) || !Inside(x, y, width, height) ||
        !WriteWindowRows(*dc, x, y, 1, 1, &pixel, 1)) {
        return CLR_INVALID;
    }
    return rgb;
}
