/*
 * Unpacks one stored row at a time: the row number finds the source through `row_bytes` and the
 * target row through `top_down`, then the bit depth picks the loop. Depths 1, 4 and 8 look colours
 * up in the palette, 24 reads three bytes, and 16 and 32 go through three `Channel` objects built
 * once per picture from the masks. `data` must hold `row_bytes` bytes for every row, since the
 * loops do not check its length.
 */
#include <bit>
#include <cstddef>

#include "platform/soft_gdi/bmp/bmp_pixels.h"

namespace pelandra::soft_gdi::bmp {

namespace {

// A channel of a bit-field pixel, widened to 8 bits by repeating its bits, so
// that the brightest value of any width becomes 255.
struct Channel {
    int shift = 0;
    int bits = 0;

    // Mask 0x07E0 gives shift 5 and 32 - 21 - 5 = 6 bits. A zero mask leaves `bits` at 0, which
    // `extract` turns into 0.
    explicit Channel(std::uint32_t mask) {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            bits = 32 - std::countl_zero(mask) - shift;
        }
    }

    std::uint32_t extract(std::uint32_t pixel, std::uint32_t mask) const {
        if (bits == 0) {
            return 0;
        }
        const std::uint32_t value = (pixel & mask) >> shift;
        // Wide channels keep their top eight bits: 1023 in ten bits becomes 1023 >> 2 = 255.
        if (bits >= 8) {
            return (value >> (bits - 8)) & 0xFF;
        }
        std::uint32_t out = 0;
        // The five-bit value 22 is placed at 3 and then at -2: 176 | 5 = 181.
        for (int pos = 8 - bits; pos > -bits; pos -= bits) {
            out |= pos >= 0 ? value << pos : value >> -pos;
        }
        return out & 0xFF;
    }
};

// An index past the palette's end gives black.
std::uint32_t palette_colour(const BmpLayout& layout, unsigned index) {
    return index < static_cast<unsigned>(layout.palette_size) ? layout.palette[index] : 0;
}

}  // namespace

void read_uncompressed(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint32_t* pixels) {
    const Channel red(layout.masks[0]);
    const Channel green(layout.masks[1]);
    const Channel blue(layout.masks[2]);
    const int width = layout.width;
    for (int file_row = 0; file_row < layout.height; ++file_row) {
        // With three rows stored bottom-up, file row 0 becomes picture row 2.
        const int y = layout.top_down ? file_row : layout.height - 1 - file_row;
        const std::uint8_t* in = data.data() + static_cast<std::size_t>(file_row) * layout.row_bytes;
        std::uint32_t* out = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        switch (layout.bits_per_pixel) {
            case 1:
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by
                    // 5.
                    out[x] = palette_colour(layout, (in[x / 8] >> (7 - x % 8)) & 1u);
                }
                break;
            case 4:
                for (int x = 0; x < width; ++x) {
                    out[x] = palette_colour(layout, (x % 2 == 0) ? (in[x / 2] >> 4) : (in[x / 2] & 0x0Fu));
                }
                break;
            case 8:
                for (int x = 0; x < width; ++x) {
                    out[x] = palette_colour(layout, in[x]);
                }
                break;
            case 24:
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* p = in + 3 * x;
                    // The file stores blue first, then green and red.
                    out[x] = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
                }
                break;
            case 16:
            case 32: {
                const int bytes = layout.bits_per_pixel / 8;
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* p = in + bytes * x;
                    // Put together byte by byte, so neither alignment nor the host's byte order
                    // matters.
                    std::uint32_t value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
                    if (bytes == 4) {
                        value |= (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
                    }
                    out[x] = (red.extract(value, layout.masks[0]) << 16) |
                             (green.extract(value, layout.masks[1]) << 8) | blue.extract(value, layout.masks[2]);
                }
                break;
            }
            default: break;
        }
    }
}

}  // namespace pelandra::soft_gdi::bmp
