/*
 * Manages where a surface's pixels live: in ordinary memory, or in a block lent by the window
 * backend. allocate_surface makes the first choice by size, and share_with_windows can move a
 * colour surface into a block later. The deleter inside Pixels remembers the choice, which
 * prepare_to_write and the final release both rely on.
 */
#include "platform/soft_gdi/surface.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace pelandra::soft_gdi {

void PixelRelease::operator()(std::uint32_t* pixels) const {
    // A lent block goes back to the backend that lent it, so that backend must outlive the
    // surface. Pixels without a block came from an array new.
    if (block != nullptr) {
        backend->release_shared(block);
    } else {
        delete[] pixels;
    }
}

void prepare_to_write(const Surface& surface) {
    const PixelRelease& owner = surface.pixels.get_deleter();
    if (owner.block != nullptr) {
        owner.backend->before_writing(owner.block);
    }
}

bool allocate_surface(Surface& surface, PixelFormat format, int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Two positive ints multiplied in 64 bits cannot overflow. The limit is divided by 4 so that
    // the byte count below fits in size_t too.
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t)) {
        return false;
    }
    surface.format = format;
    surface.width = width;
    surface.height = height;
    if (format == PixelFormat::Mono) {
        surface.mono.reset(new (std::nothrow) std::uint8_t[count]());
        return surface.mono != nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(std::uint32_t);
    WindowBackend* backend = window_backend();
    if (format == PixelFormat::Colour && bytes >= kSharedSurfaceBytes && backend != nullptr) {
        WindowBackend::SharedBlock* block = nullptr;
        // A refusal is not an error: the surface then gets zeroed ordinary memory below.
        if (std::uint32_t* lent = backend->allocate_shared(bytes, block); lent != nullptr) {
            surface.pixels = Pixels(lent, PixelRelease(backend, block));
            return true;
        }
    }
    surface.pixels = Pixels(new (std::nothrow) std::uint32_t[count]());
    return surface.pixels != nullptr;
}

bool share_with_windows(Surface& surface) {
    if (surface.format != PixelFormat::Colour || surface.stock || surface.not_shared ||
        shared_block_of(surface) != nullptr) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height) * sizeof(std::uint32_t);
    WindowBackend* backend = window_backend();
    WindowBackend::SharedBlock* block = nullptr;
    std::uint32_t* lent = bytes >= kSharedOnCopyBytes && backend != nullptr && surface.pixels != nullptr
                              ? backend->allocate_shared(bytes, block)
                              : nullptr;
    // A surface that is too small is marked as well: 100 x 100 takes 40000 bytes, under the 65536
    // needed, while 128 x 128 just reaches it.
    if (lent == nullptr) {
        surface.not_shared = true;
        return false;
    }
    // The copy must come first, since the assignment frees the old pixels.
    std::memcpy(lent, surface.pixels.get(), bytes);
    surface.pixels = Pixels(lent, PixelRelease(backend, block));
    return true;
}

}  // namespace pelandra::soft_gdi
