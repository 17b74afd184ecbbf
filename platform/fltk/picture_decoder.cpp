/*
 * Turns embedded PNG, GIF or BMP bytes into plain RGB pixels with no transparency left.
 * decode_picture() picks the reader by the first bytes; a PNG is read from memory, the other two
 * by way of a temporary file. copy_rgb() then brings the toolkit's different pixel layouts to one
 * form and blends them with the background. Unless that copy succeeds, the caller gets false and
 * an empty picture.
 */
#include "platform/fltk/picture_decoder.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_GIF_Image.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_RGB_Image.H>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/forms/colors.h"

namespace pelandra::fltk {
namespace {

// The size is checked before the comparison, so a source shorter than the magic is not read past
// its end.
bool starts_with(const EmbeddedPicture& source, const char* magic, std::size_t length) {
    return source.data != nullptr && source.size >= length && std::memcmp(source.data, magic, length) == 0;
}

// The toolkit reads GIF and BMP pictures only from files. The bytes go to a
// private file of our own (created exclusively, readable by us alone), which
// is removed again as soon as the picture is read, whatever happened.
template <typename ImageType>
std::unique_ptr<ImageType> read_through_file(const EmbeddedPicture& source) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) folder = "/tmp";
    std::string name = (folder / "pelandra-picture-XXXXXX").string();
    // mkstemp() replaces the X's in place, so from here on name holds the real path for reading
    // and removing the file.
    int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
    std::size_t written = 0;
    // write() may take fewer bytes than asked, so the loop continues where it stopped. After an
    // error the count stays short, and the incomplete file is not decoded.
    while (written < source.size) {
        ssize_t n = write(fd, source.data + written, source.size - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    close(fd);
    std::unique_ptr<ImageType> image;
    if (written == source.size) image = std::make_unique<ImageType>(name.c_str());
    unlink(name.c_str());
    return image;
}

bool copy_rgb(const Fl_RGB_Image& image, COLORREF background, DecodedPicture& picture) {
    // The toolkit reports a failed load by empty sizes or missing data, not by an exception, so a
    // picture it could not read is turned away here.
    if (image.w() <= 0 || image.h() <= 0 || image.count() < 1 || image.data() == nullptr) return false;
    const int depth = image.d();
    if (depth < 1 || depth > 4) return false;
    // A line size of 0 means the rows follow each other without padding.
    const int line = image.ld() != 0 ? image.ld() : image.w() * depth;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.data()[0]);
    COLORREF back = ResolveColor(background);
    const unsigned back_r = back & 0xFF, back_g = (back >> 8) & 0xFF, back_b = (back >> 16) & 0xFF;
    picture.width = image.w();
    picture.height = image.h();
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * line;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = row + x * depth;
            // Depth 1 is grey, 2 grey with alpha, 3 colour and 4 colour with alpha; grey fills all
            // three channels.
            unsigned r = p[0], g = depth >= 3 ? p[1] : p[0], b = depth >= 3 ? p[2] : p[0];
            unsigned alpha = depth == 4 ? p[3] : depth == 2 ? p[1] : 255;
            // The 127 rounds to the nearest value: red 200 at alpha 128 over 255 gives (25600 +
            // 32385 + 127) / 255 = 227. At alpha 255 the colour stays as it is.
            r = (r * alpha + back_r * (255 - alpha) + 127) / 255;
            g = (g * alpha + back_g * (255 - alpha) + 127) / 255;
            b = (b * alpha + back_b * (255 - alpha) + 127) / 255;
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = (r << 16) | (g << 8) | b;
        }
    }
    return true;
}

Fl_Color fl_background(COLORREF background) {
    COLORREF c = ResolveColor(background);
    return fl_rgb_color(static_cast<uchar>(c & 0xFF), static_cast<uchar>((c >> 8) & 0xFF),
                        static_cast<uchar>((c >> 16) & 0xFF));
}

}  // namespace

bool decode_picture(const EmbeddedPicture& source, COLORREF background, DecodedPicture& picture) {
    picture = DecodedPicture{};
    bool ok = false;
    if (starts_with(source, "\x89PNG", 4)) {
        Fl_PNG_Image image(nullptr, source.data, static_cast<int>(source.size));
        ok = copy_rgb(image, background, picture);
    } else if (starts_with(source, "GIF8", 4)) {
        auto pixmap = read_through_file<Fl_GIF_Image>(source);
        if (pixmap && pixmap->w() > 0 && pixmap->h() > 0) {
            // A GIF loads as a pixmap, not as RGB data, so it is converted first, with its
            // transparent pixels set to the background colour.
            Fl_RGB_Image image(pixmap.get(), fl_background(background));
            ok = copy_rgb(image, background, picture);
        }
    } else if (starts_with(source, "BM", 2)) {
        auto image = read_through_file<Fl_BMP_Image>(source);
        ok = image && copy_rgb(*image, background, picture);
    }
    if (!ok) picture = DecodedPicture{};
    return ok;
}

}  // namespace pelandra::fltk
