#include <algorithm>
#include <cstddef>

#include "platform/soft_gdi/bmp/bmp_pixels.h"

namespace pelandra::soft_gdi::bmp {

bool read_run_length(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint32_t* pixels) {
    const bool eight = layout.compression == Compression::Rle8;
    const int width = layout.width;
    const int height = layout.height;
    // x and y count from the bottom-left corner; both stop at the picture's
    // edge, so a long run of skips can never overflow them.
    int x = 0;
    int y = 0;
    auto put = [&](unsigned index) {
        if (pixels != nullptr && x < width && y < height) {
            const std::uint32_t colour = index < static_cast<unsigned>(layout.palette_size) ? layout.palette[index] : 0;
            pixels[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = colour;
        }
        x = std::min(x + 1, width);
    };
    const std::size_t size = data.size();
    std::size_t at = 0;
    while (at + 2 <= size) {
        const unsigned count = data[at];
        const unsigned value = data[at + 1];
        at += 2;
        if (count > 0 && pixels == nullptr) {
            x = std::min(x + static_cast<int>(count), width);
        } else if (count > 0) {
            // An encoded run: one index, or for RLE4 two alternating ones.
            for (unsigned i = 0; i < count; ++i) {
                put(eight ? value : ((i % 2 == 0) ? value >> 4 : value & 0x0Fu));
            }
        } else if (value == 0) {
            x = 0;
            y = std::min(y + 1, height);
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (at + 2 > size) {
                return false;
            }
            x = std::min(x + static_cast<int>(data[at]), width);
            y = std::min(y + static_cast<int>(data[at + 1]), height);
            at += 2;
        } else {
            // An absolute run of `value` indices, padded to a whole 16-bit word.
            const std::size_t bytes = eight ? value : (value + 1) / 2;
            if (at + bytes > size) {
                return false;
            }
            for (unsigned i = 0; i < value; ++i) {
                put(eight ? data[at + i] : ((i % 2 == 0) ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0Fu));
            }
            at += (bytes + 1) & ~std::size_t{1};
        }
    }
    // A file that ends without the end-of-bitmap code is accepted only when
    // every row has been given.
    return y >= height;
}

}  // namespace pelandra::soft_gdi::bmp
