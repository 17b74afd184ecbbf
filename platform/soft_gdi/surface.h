// The pixels of one bitmap.
//
// Colour surfaces hold 32-bit pixels in the screen's format, 0x00RRGGBB, as an
// X11 TrueColor visual takes them. Monochrome surfaces hold one byte per
// pixel, 0x00 for black (0) and 0xFF for white (1). A mask is read once per
// draw from memory that has mostly left the caches since the last frame, so
// a quarter of the bytes of a word per pixel is a quarter of that wait, while
// a byte widens to a word in a vector register at no cost that shows; bits
// would take unpacking that does show. No caller can tell how a mask is
// stored, since GetObjectA reports 1 bit per pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/stand_in/win32_types.h"
#include "platform/soft_gdi/window_backend.h"

namespace pelandra::soft_gdi {

enum class PixelFormat { Mono, Colour };

constexpr std::uint8_t kMonoWhite = 0xFFu;
constexpr std::uint8_t kMonoBlack = 0x00u;

// Colour references are 0x00BBGGRR; the screen's pixels are 0x00RRGGBB.
constexpr std::uint32_t pixel_from_color_ref(COLORREF color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
constexpr COLORREF color_ref_from_pixel(std::uint32_t pixel) { return pixel_from_color_ref(pixel); }

// Frees a surface's pixels: ordinary memory, or a block of storage that the
// window backend lent for it (see allocate_surface).
struct PixelRelease {
    WindowBackend* backend = nullptr;
    WindowBackend::SharedBlock* block = nullptr;

    PixelRelease() = default;
    PixelRelease(WindowBackend* owner, WindowBackend::SharedBlock* lent) : backend(owner), block(lent) {}
    // Pixels made elsewhere in ordinary memory (a decoded picture) are taken over.
    PixelRelease(std::default_delete<std::uint32_t[]>) {}  // NOLINT(google-explicit-constructor)

    void operator()(std::uint32_t* pixels) const;
};

using Pixels = std::unique_ptr<std::uint32_t[], PixelRelease>;

struct Surface {
    PixelFormat format = PixelFormat::Colour;
    int width = 0;
    int height = 0;
    // Rows `width` pixels apart: colour pixels for a colour surface, bytes
    // for a monochrome one; the other of the two is null.
    Pixels pixels;
    std::unique_ptr<std::uint8_t[]> mono;
    // The device context the bitmap is selected into, 0 when none.
    std::uintptr_t selected_into = 0;
    // The 1 x 1 bitmap that every new memory device context starts with; it is
    // shared, never deleted, and may be selected into any number of contexts.
    bool stock = false;
    // Set once the window backend had no storage to lend for the surface,
    // so that later copies do not ask again.
    bool not_shared = false;
};

// Colour surfaces of at least this size are copied to windows often (a back
// buffer the size of the screen, say) and ask the window backend for storage
// that the window system reads in place. Smaller ones are not worth the
// window system's bookkeeping.
constexpr std::size_t kSharedSurfaceBytes = std::size_t{1} << 20;

// A smaller colour surface moves into such storage the first time it is
// copied to a window, as the picture of a small window (a preview) is: its
// rectangles then reach the window system with no copy on the way either,
// where they would otherwise pass through the backend's own transfer
// memory. Surfaces that never reach a window (a sprite's background store)
// stay in ordinary memory.
constexpr std::size_t kSharedOnCopyBytes = std::size_t{64} << 10;

// Moves the pixels of a colour surface of at least kSharedOnCopyBytes into
// the window backend's storage, where it has some; the pixels stay as they
// are. True when they moved (pointers into them are then stale); nothing
// changes when the surface is there already or none is lent.
bool share_with_windows(Surface& surface);

// Makes a surface with all pixels 0 (black); false when the memory is refused.
bool allocate_surface(Surface& surface, PixelFormat format, int width, int height);

// The backend's block that holds the surface's pixels; nullptr for ordinary memory.
inline WindowBackend::SharedBlock* shared_block_of(const Surface& surface) {
    return surface.pixels.get_deleter().block;
}

// To be called before the surface's pixels change: the window system may
// still be reading a block's pixels for a copy it was given.
void prepare_to_write(const Surface& surface);

}  // namespace pelandra::soft_gdi
