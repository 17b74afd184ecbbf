/*
 * Gives a surface a zeroed pixel block for its size, returning false for a size it cannot use or
 * when memory runs out.
 */
#include "platform/posix/gdi/surface.h"

#include <cstdint>
#include <limits>
#include <new>

namespace pelandra::posix::gdi {

bool AllocateSurface(Surface& surface, PixelFormat format, int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Widened before multiplying: 65536 by 65536 is 2^32, which a 32-bit int cannot hold.
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t)) {
        return false;
    }
    surface.format = format;
    surface.width = width;
    surface.height = height;
    surface.pixels.reset(new (std::nothrow) std::uint32_t[count]());
    return surface.pixels != nullptr;
}

}  // namespace pelandra::posix::gdi
