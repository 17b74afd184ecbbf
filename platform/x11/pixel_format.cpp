/*
 * Converts colours channel by channel with the masks of a visual, and tells callers when no
 * conversion is needed. PixmapFormats copies the server's format list in its constructor, and its
 * later answers come from that copy. describe_image() only wraps the caller's memory, which has to
 * outlive the use of the image.
 */
#include "platform/x11/pixel_format.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstring>
#include <memory>

namespace pelandra::x11 {

unsigned long to_visual_pixel(std::uint32_t rgb, const Visual* visual) {
    auto scale = [](unsigned channel, unsigned long mask) -> unsigned long {
        if (mask == 0) return 0;
        int shift = std::countr_zero(mask);
        unsigned long top = mask >> shift;
        // Scales 0..255 to 0..top, rounded to nearest. With mask 0xF800 the shift is 11 and top is
        // 31, so channel 128 becomes 16 and lands as 0x8000.
        return ((channel * top + 127) / 255) << shift;
    };
    return scale((rgb >> 16) & 0xFF, visual->red_mask) | scale((rgb >> 8) & 0xFF, visual->green_mask) |
           scale(rgb & 0xFF, visual->blue_mask);
}

std::uint32_t from_visual_pixel(unsigned long pixel, const Visual* visual) {
    auto channel = [pixel](unsigned long mask) -> std::uint32_t {
        // A zero mask would make top zero and the division below fail.
        if (mask == 0) return 0;
        int shift = std::countr_zero(mask);
        unsigned long top = mask >> shift;
        // Rounded as well: 16 of 31 comes back as 132, not the 128 that went in, so narrow
        // channels lose detail.
        return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + top / 2) / top);
    };
    return (channel(visual->red_mask) << 16) | (channel(visual->green_mask) << 8) | channel(visual->blue_mask);
}

void describe_image(XImage& image, ::Display* connection, int depth, const Visual* visual, int width, int height,
                    int row_pixels, char* data) {
    std::memset(&image, 0, sizeof image);
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = data;
    image.byte_order = ImageByteOrder(connection);
    image.bitmap_unit = 32;
    image.bitmap_bit_order = BitmapBitOrder(connection);
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = row_pixels * 4;
    image.bits_per_pixel = 32;
    image.red_mask = visual->red_mask;
    image.green_mask = visual->green_mask;
    image.blue_mask = visual->blue_mask;
    // Comes last because it checks the fields above and picks the pixel functions from them.
    XInitImage(&image);
}

PixmapFormats::PixmapFormats(::Display* connection)
    : m_little_endian_server(std::endian::native == std::endian::little && ImageByteOrder(connection) == LSBFirst) {
    int count = 0;
    // The list is the X library's copy of what the server said when the
    // connection was made; it is freed once read.
    const std::unique_ptr<XPixmapFormatValues, int (*)(void*)> formats(XListPixmapFormats(connection, &count), XFree);
    for (int i = 0; formats != nullptr && i < count; ++i) {
        m_bits.emplace_back(formats.get()[i].depth, formats.get()[i].bits_per_pixel);
    }
}

int PixmapFormats::bits_per_pixel(int depth) const {
    int bits = 0;
    for (const auto& [format_depth, format_bits] : m_bits) {
        if (format_depth == depth) bits = format_bits;
    }
    return bits;
}

bool PixmapFormats::takes_native_pixels(int depth, const Visual* visual) const {
    // Depth 24 does not by itself mean 32-bit pixels, since a server may pack them in 24 bits, so
    // the format list is asked too.
    return m_little_endian_server && (depth == 24 || depth == 32) && bits_per_pixel(depth) == 32 &&
           visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

}  // namespace pelandra::x11
