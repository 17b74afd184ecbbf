#include "platform/soft_gdi/bmp/bmp_decoder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <new>
#include <vector>

#include "platform/soft_gdi/bmp/bmp_header.h"
#include "platform/soft_gdi/bmp/bmp_pixels.h"

namespace pelandra::soft_gdi::bmp {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool decode_bmp(std::span<const std::uint8_t> file, DecodedBitmap& out) {
    BmpLayout layout;
    const std::size_t prefix_size = std::min(file.size(), kHeaderReadSize);
    if (!parse_bmp_headers(file.first(prefix_size), file.size(), layout)) {
        return false;
    }
    // The parser accepted the offset only if it lies before the end of the file, so this subspan
    // cannot start out of range.
    const auto data = file.subspan(static_cast<std::size_t>(layout.pixel_offset));
    const bool run_length = layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4;
    // Codes that end before the picture does are refused before anything is
    // allocated for it.
    if (run_length && !read_run_length(data, layout, nullptr)) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height);
    // The trailing parentheses zero the array, so a pixel the reader never writes is 0.
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]());
    if (!pixels) {
        return false;
    }
    if (run_length) {
        read_run_length(data, layout, pixels.get());
    } else {
        read_uncompressed(data, layout, pixels.get());
    }
    out.width = layout.width;
    out.height = layout.height;
    out.pixels = std::move(pixels);
    return true;
}

bool decode_bmp_file(const char* path, DecodedBitmap& out) {
    if (path == nullptr) {
        return false;
    }
    // Only a regular file is a picture. Opening a named pipe waits for a
    // writer that never comes, and a device never ends, so the kind of file
    // is asked before it is opened; the size seen then is all that is read.
    std::error_code error;
    const std::filesystem::path file_path(path);
    if (!std::filesystem::is_regular_file(file_path, error)) {
        return false;
    }
    const std::uintmax_t seen_size = std::filesystem::file_size(file_path, error);
    if (error || seen_size == 0 || seen_size == static_cast<std::uintmax_t>(-1)) {
        return false;
    }
    const auto file_size = static_cast<std::uint64_t>(seen_size);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        return false;
    }

    // Read the headers first: they say how much of the file is worth reading,
    // so a hostile file never makes us hold more than its stated picture needs.
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(file_size, kHeaderReadSize));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return false;
    }
    BmpLayout layout;
    if (!parse_bmp_headers(bytes, file_size, layout)) {
        return false;
    }
    const std::uint64_t useful = std::min(useful_file_size(layout, file_size), file_size);
    if (useful > bytes.size()) {
        const std::size_t already = bytes.size();
        try {
            bytes.resize(static_cast<std::size_t>(useful));
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (std::fread(bytes.data() + already, 1, bytes.size() - already, file.get()) != bytes.size() - already) {
            return false;
        }
    }
    return decode_bmp(bytes, out);
}

}  // namespace pelandra::soft_gdi::bmp
