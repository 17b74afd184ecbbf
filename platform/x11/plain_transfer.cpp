/*
 * Moves rectangles of pixels over the X connection itself, without shared memory. put_plain()
 * picks one of three ways: the caller's rows as they are, a converted 32-bit copy, or an image
 * laid out by the X library for other pixel sizes. read_plain() goes the other way and hands back
 * 0x00RRGGBB pixels when it succeeds.
 */
#include "platform/x11/plain_transfer.h"

#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/x11/display.h"

namespace pelandra::x11 {

namespace {

// An image that the X library made, with its pixels.
struct ImageRelease {
    // Frees the pixel block along with the structure, so only images that own a malloc'd block
    // belong here, not those filled by describe_image().
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using LibraryImage = std::unique_ptr<XImage, ImageRelease>;

}  // namespace

bool put_plain(::Display* connection, GC gc, const PixmapFormats& formats, const TransferTarget& target, int x, int y,
               int width, int height, const std::uint32_t* pixels, int stride) {
    XImage image;
    // Depth 32 is left out even in native format, because its top byte has to be filled in first
    // and the caller's pixels are const.
    if (target.native_format && target.depth == 24) {
        // The rows go out straight from the caller's surface.
        describe_image(image, connection, target.depth, target.visual, stride, height, stride,
                       reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)));
        // The image is described as stride pixels wide so that each row starts at the right place,
        // but only width of them are sent.
        XPutImage(connection, target.id, gc, &image, 0, 0, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
        return true;
    }
    std::vector<std::uint32_t> converted(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            std::uint32_t rgb = pixels[static_cast<std::size_t>(row) * stride + col] & 0xFFFFFFu;
            unsigned long value = target.native_format ? rgb : to_visual_pixel(rgb, target.visual);
            if (target.depth == 32) value |= kAlphaOpaque;
            // The copy is packed: with stride 100 and width 40, row 2, column 5 moves from index
            // 205 to 85.
            converted[static_cast<std::size_t>(row) * width + col] = static_cast<std::uint32_t>(value);
        }
    }
    if (target.native_format || formats.bits_per_pixel(target.depth) == 32) {
        describe_image(image, connection, target.depth, target.visual, width, height, width,
                       reinterpret_cast<char*>(converted.data()));
        XPutImage(connection, target.id, gc, &image, 0, 0, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
        return true;
    }
    // Another pixel size: the X library lays the values out as the server
    // wants them.
    LibraryImage other(XCreateImage(connection, target.visual, static_cast<unsigned>(target.depth), ZPixmap, 0, nullptr,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0));
    // The library has worked out bytes_per_line by now, from the pixel size and the 32-bit row
    // padding, and the allocation below depends on it.
    if (other == nullptr) return false;
    // Freed with the image.
    other->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(other->bytes_per_line) * height));
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            XPutPixel(other.get(), col, row, converted[static_cast<std::size_t>(row) * width + col]);
        }
    }
    XPutImage(connection, target.id, gc, other.get(), 0, 0, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    // True means that the request was handed to Xlib; an error from the server arrives later and
    // is not seen here.
    return true;
}

bool read_plain(::Display* connection, const TransferTarget& target, int x, int y, int width, int height,
                std::uint32_t* pixels, int stride) {
    ErrorTrap trap;
    LibraryImage image(XGetImage(connection, target.id, x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), AllPlanes, ZPixmap));
    // Checked before the loop, so a failed read, such as a rectangle reaching outside the
    // drawable, leaves the caller's pixels untouched.
    if (trap.failed() || image == nullptr) return false;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            unsigned long value = XGetPixel(image.get(), col, row);
            pixels[static_cast<std::size_t>(row) * stride + col] = target.native_format
                                                                       ? static_cast<std::uint32_t>(value & 0xFFFFFFu)
                                                                       : from_visual_pixel(value, target.visual);
        }
    }
    return true;
}

}  // namespace pelandra::x11
