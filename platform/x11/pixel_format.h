// How this program's pixels, 0x00RRGGBB in 32 bits, meet the X server's:
// whether the server takes them as they are, the conversions for visuals
// that do not, and the description of a run of pixels as an image.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace pelandra::x11 {

// The alpha bits a 32-bit visual needs to show a pixel opaque.
constexpr std::uint32_t kAlphaOpaque = 0xFF000000u;

// Turns 0x00RRGGBB into the pixel value of a true-colour visual, and back.
unsigned long to_visual_pixel(std::uint32_t rgb, const Visual* visual);
std::uint32_t from_visual_pixel(unsigned long pixel, const Visual* visual);

// Describes `height` rows of client pixels, 32 bits each and `row_pixels`
// apart, as an image for the server, without copying them.
void describe_image(XImage& image, ::Display* connection, int depth, const Visual* visual, int width, int height,
                    int row_pixels, char* data);

// The server's pixel layouts, which never change while the connection is
// open: they are read once, since every rectangle of a frame asks.
class PixmapFormats {
public:
    explicit PixmapFormats(::Display* connection);

    // The bits per pixel of images of the depth; 0 for a depth the server
    // does not have.
    int bits_per_pixel(int depth) const;
    // Whether the server takes this machine's 0x00RRGGBB pixels as they are:
    // 32 bits each, red in bits 16..23, in the byte order of this machine.
    bool takes_native_pixels(int depth, const Visual* visual) const;

private:
    // Depth and bits per pixel of each format.
    std::vector<std::pair<int, int>> m_bits;
    bool m_little_endian_server = false;
};

}  // namespace pelandra::x11
