/*
 * Checks the headers of a bitmap and boils them down to a BmpLayout: size, row order, depth,
 * masks, palette and where the pixels lie. Fields are read from a prefix of the file, while the
 * position and length of the pixels are checked against the size of the whole file.
 * useful_file_size then uses a layout that passed these checks to tell how many bytes are worth
 * loading.
 */
#include "platform/soft_gdi/bmp/bmp_header.h"

#include <algorithm>
#include <cstdint>

#include "platform/soft_gdi/bmp/bmp_decoder.h"

namespace pelandra::soft_gdi::bmp {

namespace {

// Low byte first, whatever the host's byte order: 0x36 0x01 gives 0x0136. Neither reader checks
// its range, so the caller must first know that the bytes are there.
std::uint16_t u16(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

std::uint32_t u32(std::span<const std::uint8_t> data, std::size_t at) {
    // Each byte is widened to unsigned before its shift; as an int, a high byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
           (static_cast<std::uint32_t>(data[at + 2]) << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

bool known_info_size(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool depth_fits(Compression compression, int bits) {
    switch (compression) {
        case Compression::Rgb: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case Compression::Rle8: return bits == 8;
        case Compression::Rle4: return bits == 4;
        case Compression::BitFields: return bits == 16 || bits == 32;
    }
    return false;
}

}  // namespace

// The layout is filled in step by step, so after a false return it may be half written and must
// not be used.
bool parse_bmp_headers(std::span<const std::uint8_t> prefix, std::uint64_t file_size, BmpLayout& layout) {
    constexpr std::size_t kFileHeader = 14;
    // 26 bytes hold the file header and the shortest information header, which covers every fixed
    // read up to the core depth at offset 24.
    if (prefix.size() < kFileHeader + 12 || prefix[0] != 'B' || prefix[1] != 'M') {
        return false;
    }
    const std::uint32_t pixel_offset = u32(prefix, 10);
    const std::uint32_t info_size = u32(prefix, 14);
    // Once this passes, a header of 40 bytes or more guarantees 54 bytes, enough for the read at
    // offset 46 below.
    if (!known_info_size(info_size) || kFileHeader + info_size > prefix.size()) {
        return false;
    }
    const bool core = info_size == 12;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t colours_used = 0;
    std::uint32_t compression = 0;
    if (core) {
        width = u16(prefix, 18);
        height = u16(prefix, 20);
        planes = u16(prefix, 22);
        layout.bits_per_pixel = u16(prefix, 24);
        // depth_fits would let these two depths through, so the core header has to refuse them
        // itself.
        if (layout.bits_per_pixel == 16 || layout.bits_per_pixel == 32) {
            return false;
        }
    } else {
        width = static_cast<std::int32_t>(u32(prefix, 18));
        // The cast to signed keeps a negative height, which marks rows stored from the top.
        // Widening to 64 bits lets even the lowest 32-bit value be negated without overflow.
        height = static_cast<std::int32_t>(u32(prefix, 22));
        planes = u16(prefix, 26);
        layout.bits_per_pixel = u16(prefix, 28);
        compression = u32(prefix, 30);
        colours_used = u32(prefix, 46);
    }
    if (planes != 1 || compression > 3) {
        return false;
    }
    layout.compression = static_cast<Compression>(compression);
    if (!depth_fits(layout.compression, layout.bits_per_pixel)) {
        return false;
    }
    layout.top_down = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        return false;
    }
    // Both sides may be within kMaxDimension and still be too much together: 32768 x 512 meets the
    // budget exactly, 32768 x 513 is refused.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kPicturePixelBudget) {
        return false;
    }
    // Run-length data is always stored bottom-up.
    const bool run_length = layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4;
    if (layout.top_down && run_length) {
        return false;
    }
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);

    // The channel masks follow a 40-byte header and lie inside the longer ones,
    // at the same place in the file either way.
    std::size_t headers_end = kFileHeader + info_size;
    if (layout.compression == Compression::BitFields) {
        if (info_size == 40) {
            // Here the three masks are extra bytes behind the header, so whatever follows starts
            // at 66 instead of 54.
            headers_end += 12;
        }
        if (headers_end > prefix.size()) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            layout.masks[i] = u32(prefix, kFileHeader + 40 + 4 * static_cast<std::size_t>(i));
        }
    } else if (layout.bits_per_pixel == 16) {
        // Without stated masks a 16-bit pixel has five bits per channel, and its top bit belongs
        // to none.
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    } else if (layout.bits_per_pixel == 32) {
        layout.masks[0] = 0x00FF0000;
        layout.masks[1] = 0x0000FF00;
        layout.masks[2] = 0x000000FF;
    }

    if (layout.bits_per_pixel <= 8) {
        const std::uint32_t most = 1u << layout.bits_per_pixel;
        // A count of 0 means a full palette, 16 entries at 4 bits; a count above the depth's limit
        // is cut down, so 300 at 8 bits becomes 256.
        layout.palette_size = static_cast<int>(colours_used == 0 ? most : std::min(colours_used, most));
        // Core palettes pack three bytes per entry; the later ones have a fourth, which is
        // skipped.
        const std::size_t entry = core ? 3 : 4;
        const std::size_t palette_end = headers_end + entry * static_cast<std::size_t>(layout.palette_size);
        if (palette_end > prefix.size()) {
            return false;
        }
        for (int i = 0; i < layout.palette_size; ++i) {
            const std::size_t at = headers_end + entry * static_cast<std::size_t>(i);
            // Palette entries are stored blue, green, red.
            layout.palette[i] = (static_cast<std::uint32_t>(prefix[at + 2]) << 16) |
                                (static_cast<std::uint32_t>(prefix[at + 1]) << 8) | prefix[at];
        }
        headers_end = palette_end;
    }

    // The pixels cannot begin inside the headers or the palette, nor after
    // the end of the file.
    if (pixel_offset < headers_end || pixel_offset >= file_size) {
        return false;
    }
    layout.pixel_offset = pixel_offset;
    if (!run_length) {
        // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, (120 +
        // 31) / 32 = 4 words, so 16 bytes rather than 15.
        layout.row_bytes =
            ((static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.bits_per_pixel) + 31) / 32) *
            4;
        layout.data_bytes = layout.row_bytes * static_cast<std::uint64_t>(layout.height);
        if (layout.pixel_offset + layout.data_bytes > file_size) {
            return false;
        }
    }
    return true;
}

std::uint64_t useful_file_size(const BmpLayout& layout, std::uint64_t file_size) {
    if (layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4) {
        // The longest encoding a writer produces takes two bytes per pixel,
        // plus an end-of-line code per row and the end-of-bitmap code.
        const std::uint64_t longest =
            2 * static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height) +
            4 * static_cast<std::uint64_t>(layout.height) + 4;
        // A run-length picture of 100 x 50 is given at most 10000 + 200 + 4 = 10204 bytes behind
        // its offset, or less if the file ends sooner.
        return std::min(file_size, layout.pixel_offset + longest);
    }
    // No cap is needed, as parsing already made sure that this end lies within the file.
    return layout.pixel_offset + layout.data_bytes;
}

}  // namespace pelandra::soft_gdi::bmp
