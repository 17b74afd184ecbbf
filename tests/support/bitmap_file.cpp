/*
 * Turns picture files into rows of 0x00RRGGBB pixels, so that tests can compare them with pixels
 * taken from a window. Both readers load the whole file into memory first and report the size
 * through their reference parameters. The bitmap reader decodes the bytes by hand, while the PNG
 * reader leaves decoding to libpng and then blends the result over an opaque ground.
 */
#include "support/bitmap_file.h"

#include <png.h>

#include "support/program_files.h"

namespace desktop {

std::vector<std::uint32_t> read_bitmap24(const std::filesystem::path& file, int& width, int& height) {
    std::string bytes = read_file(file);
    // Assembles a little-endian number byte by byte; at() throws std::out_of_range if the file is
    // too short.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at))) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 2))) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 3))) << 24;
    };
    std::uint32_t offset = u32(10);
    width = static_cast<int>(u32(18));
    height = static_cast<int>(u32(22));
    // Stored rows are padded to a multiple of four bytes: a width of 2 needs 6 bytes and takes (6
    // + 3) / 4 * 4 = 8.
    std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < height; ++row) {
        // The file stores the bottom row first, so row 0 is read from the last stored line.
        std::size_t line = offset + static_cast<std::size_t>(height - 1 - row) * stride;
        for (int x = 0; x < width; ++x) {
            std::size_t at = line + static_cast<std::size_t>(x) * 3;
            auto b = static_cast<unsigned char>(bytes.at(at));
            auto g = static_cast<unsigned char>(bytes.at(at + 1));
            auto r = static_cast<unsigned char>(bytes.at(at + 2));
            pixels.push_back(static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b);
        }
    }
    return pixels;
}

std::vector<std::uint32_t> read_png_over(const std::filesystem::path& file, std::uint32_t ground, int& width,
                                         int& height) {
    std::string bytes = read_file(file);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Set before decoding, so both failure returns leave a size of 0 x 0.
    width = height = 0;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    // Has libpng convert whatever the file holds to four bytes a pixel, which the loop below steps
    // by.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
        const unsigned alpha = rgba[at + 3];
        std::uint32_t pixel = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned back = (ground >> (16 - 8 * channel)) & 0xFF;
            // Adding 127 before dividing rounds to the nearest: channel 10 at alpha 100 over 0
            // gives 1127 / 255 = 4, where plain division gives 3.
            pixel |= ((rgba[at + channel] * alpha + back * (255 - alpha) + 127) / 255) << (16 - 8 * channel);
        }
        pixels.push_back(pixel);
    }
    return pixels;
}

}  // namespace desktop
