// Writes Windows bitmap files in code, so that tests can make every form of
// the format from a known picture instead of keeping binary fixtures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace bmp_writer {

// A picture: rows from the top, 0x00RRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // No bounds check: x and y must lie inside the picture and pixels must hold width * height
    // entries. In a picture 3 wide, (1, 2) is entry 7.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Write casts these values straight into the compression field of the header, so the numbers are
// part of the file format.
enum class Compression { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// Write does not check that the fields agree: the caller pairs Rle8 with 8 bits and Rle4 with 4.
struct Form {
    int bits = 24;
    Compression compression = Compression::Rgb;
    bool top_down = false;
    int info_size = 40;  // 12 (core), 40, 108 or 124
    // For 16 and 32 bits with BitFields.
    std::uint32_t masks[3] = {0, 0, 0};
};

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the format wants on any host: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
inline void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
// Overwrites four bytes that are already in out, for fields whose value is known only once later
// parts are written. It does not grow the vector.
inline void Set32(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The distinct colours of the picture, in order of first appearance.
inline std::vector<std::uint32_t> PaletteOf(const Picture& picture) {
    std::vector<std::uint32_t> palette;
    for (std::uint32_t pixel : picture.pixels) {
        if (std::find(palette.begin(), palette.end(), pixel) == palette.end()) {
            palette.push_back(pixel);
        }
    }
    return palette;
}

// A colour that is not in the palette gives palette.size(), so the palette must come from the same
// picture. Zero entries added at its end do no harm, since the first match wins.
inline unsigned IndexOf(const std::vector<std::uint32_t>& palette, std::uint32_t pixel) {
    return static_cast<unsigned>(std::find(palette.begin(), palette.end(), pixel) - palette.begin());
}

// The pixel argument is one channel, 0 to 255, and the mask one unbroken group of bits. With mask
// 0x7C00 the shift is 10 and the width 5, so 0x80 becomes 16 and then 0x4000.
inline std::uint32_t Pack(std::uint32_t pixel, std::uint32_t mask) {
    // Takes the top bits of the 8-bit channel that the mask covers.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    int bits = 0;
    // The limit is tested first, because a mask that reaches bit 31 would otherwise lead to a
    // shift by 32, which is undefined.
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0) {
        ++bits;
    }
    // A mask wider than 8 bits would make the right shift negative; with the cap the channel goes
    // unshifted into the low bits of the mask.
    return ((pixel >> (8 - std::min(bits, 8))) << shift) & mask;
}

// Encodes one row of indices for RLE8 or RLE4: runs of equal indices as
// encoded runs, three or more differing ones as an absolute run.
inline void EncodeRow(Bytes& out, const std::vector<unsigned>& row, bool eight) {
    std::size_t i = 0;
    while (i < row.size()) {
        // The length has to fit in one byte, so a run stops at 255 and a longer one goes on as a
        // new run. As 8-bit codes, the row 5 5 5 7 8 9 becomes 03 05, then 00 03 07 08 09 00, then
        // 00 00.
        std::size_t run = 1;
        while (i + run < row.size() && row[i + run] == row[i] && run < 255) {
            ++run;
        }
        // After a zero byte the counts 0, 1 and 2 are escape codes, so an absolute run needs at
        // least three indices. One or two left at the end of the row go out as encoded runs, if
        // need be of length 1.
        if (run >= 2 || row.size() - i < 3) {
            out.push_back(static_cast<std::uint8_t>(run));
            // An RLE4 run alternates between the two halves of the byte, so both hold the index: 3
            // gives 0x33.
            out.push_back(static_cast<std::uint8_t>(eight ? row[i] : (row[i] << 4) | row[i]));
            i += run;
            continue;
        }
        std::size_t literal = 0;
        // Stops before an index that equals its successor, so that the next turn can start a run
        // there: 1 2 3 4 4 4 gives a literal of three and then a run of three.
        while (i + literal < row.size() && literal < 255 &&
               (i + literal + 1 >= row.size() || row[i + literal + 1] != row[i + literal])) {
            ++literal;
        }
        // In 1 2 2 the scan stops after one index, which would be read as an escape code. At least
        // three indices remain here, so raising the count to 3 stays inside the row.
        literal = std::max<std::size_t>(literal, 3);
        literal = std::min(literal, row.size() - i);
        out.push_back(0);
        // The count is in indices, not bytes, for RLE4 too.
        out.push_back(static_cast<std::uint8_t>(literal));
        std::size_t bytes = 0;
        for (std::size_t k = 0; k < literal; ++k) {
            if (eight) {
                out.push_back(static_cast<std::uint8_t>(row[i + k]));
                ++bytes;
            } else if (k % 2 == 0) {
                // The first index of a pair takes the high half and the next is merged into the
                // same byte: 1 2 3 becomes 12 30.
                out.push_back(static_cast<std::uint8_t>(row[i + k] << 4));
                ++bytes;
            } else {
                out.back() = static_cast<std::uint8_t>(out.back() | row[i + k]);
            }
        }
        // Absolute runs are padded to a 16-bit boundary. Five RLE4 indices take three bytes and
        // get one more, which the count leaves out.
        if (bytes % 2 != 0) {
            out.push_back(0);
        }
        i += literal;
    }
    out.push_back(0);
    out.push_back(0);  // end of line
}

// Appends headers, palette and rows in file order, then patches the two fields that depend on
// sizes. Above 8 bits the palette stays empty, so the colour count is 0 and no entries are
// written.
inline Bytes Write(const Picture& picture, const Form& form) {
    const bool core = form.info_size == 12;
    const bool indexed = form.bits <= 8;
    std::vector<std::uint32_t> palette = indexed ? PaletteOf(picture) : std::vector<std::uint32_t>{};
    // A core header has no colour count: its palette always has every entry.
    if (core && indexed) {
        palette.resize(std::size_t{1} << form.bits, 0);
    }
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 0);  // file size, filled in below
    Put32(out, 0);
    Put32(out, 0);  // pixel offset, filled in below
    Put32(out, static_cast<std::uint32_t>(form.info_size));
    if (core) {
        Put16(out, static_cast<std::uint32_t>(picture.width));
        Put16(out, static_cast<std::uint32_t>(picture.height));
        Put16(out, 1);
        Put16(out, static_cast<std::uint32_t>(form.bits));
    } else {
        Put32(out, static_cast<std::uint32_t>(picture.width));
        // A negative height marks rows stored from the top. The cast keeps the two's complement
        // form, so -2 is written as FE FF FF FF.
        Put32(out, static_cast<std::uint32_t>(form.top_down ? -picture.height : picture.height));
        Put16(out, 1);
        Put16(out, static_cast<std::uint32_t>(form.bits));
        Put32(out, static_cast<std::uint32_t>(form.compression));
        Put32(out, 0);     // image size
        Put32(out, 2835);  // 72 dots per inch
        Put32(out, 2835);
        Put32(out, static_cast<std::uint32_t>(palette.size()));
        Put32(out, 0);
        // With a 40-byte header the masks follow it as 12 extra bytes; in the longer headers the
        // same position is inside the header.
        if (form.info_size > 40 || form.compression == Compression::BitFields) {
            for (std::uint32_t mask : form.masks) {
                Put32(out, mask);
            }
        }
        // Zeroes the rest of a longer header: with 108 bytes it ends at 122, and 66 are written by
        // now. A 40-byte header with masks is already at its 66 and gets nothing.
        while (out.size() < 14u + static_cast<std::size_t>(form.info_size) +
                                (form.info_size == 40 && form.compression == Compression::BitFields ? 12u : 0u)) {
            out.push_back(0);
        }
    }
    // Entries are blue, green, red, with a fourth byte except after a core header, whose entries
    // are three bytes long.
    for (std::uint32_t colour : palette) {
        out.push_back(static_cast<std::uint8_t>(colour));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (!core) {
            out.push_back(0);
        }
    }
    // Must come before the first row is added, while the size is still where the pixels start: 54
    // for 24 bits with a 40-byte header.
    Set32(out, 10, static_cast<std::uint32_t>(out.size()));
    for (int file_row = 0; file_row < picture.height; ++file_row) {
        // Bottom-up files start with the last row: at height 3, file row 0 is y 2.
        const int y = form.top_down ? file_row : picture.height - 1 - file_row;
        if (form.compression == Compression::Rle8 || form.compression == Compression::Rle4) {
            std::vector<unsigned> row;
            for (int x = 0; x < picture.width; ++x) {
                row.push_back(IndexOf(palette, picture.at(x, y)));
            }
            EncodeRow(out, row, form.compression == Compression::Rle8);
            // Encoded rows end with their own marker and skip the four-byte padding below.
            continue;
        }
        Bytes row;
        std::uint32_t bit_buffer = 0;
        int bit_count = 0;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.at(x, y);
            if (indexed) {
                // Earlier pixels move to the higher bits, so the leftmost ends up on top. The
                // count meets 8 exactly only for depths that divide 8.
                bit_buffer = (bit_buffer << form.bits) | IndexOf(palette, pixel);
                bit_count += form.bits;
                if (bit_count == 8) {
                    row.push_back(static_cast<std::uint8_t>(bit_buffer));
                    bit_buffer = 0;
                    bit_count = 0;
                }
            } else if (form.bits == 24) {
                row.push_back(static_cast<std::uint8_t>(pixel));
                row.push_back(static_cast<std::uint8_t>(pixel >> 8));
                row.push_back(static_cast<std::uint8_t>(pixel >> 16));
            } else {
                std::uint32_t masks[3] = {form.masks[0], form.masks[1], form.masks[2]};
                if (form.compression == Compression::Rgb) {
                    masks[0] = form.bits == 16 ? 0x7C00 : 0xFF0000;
                    masks[1] = form.bits == 16 ? 0x03E0 : 0x00FF00;
                    masks[2] = form.bits == 16 ? 0x001F : 0x0000FF;
                }
                const std::uint32_t value = Pack((pixel >> 16) & 0xFF, masks[0]) | Pack((pixel >> 8) & 0xFF, masks[1]) |
                                            Pack(pixel & 0xFF, masks[2]);
                Put16(row, value & 0xFFFF);
                if (form.bits == 32) {
                    // Without masks the top byte of a 32-bit pixel carries no colour. Here it is
                    // not zero, so a reader that takes it for part of the pixel gets a different
                    // result.
                    Put16(row, (value >> 16) | (form.compression == Compression::Rgb ? 0xAB00u : 0u));
                }
            }
        }
        // Left-aligns an unfinished byte: three 1-bit pixels 1 0 1 become 0xA0.
        if (bit_count > 0) {
            row.push_back(static_cast<std::uint8_t>(bit_buffer << (8 - bit_count)));
        }
        // Rows fill whole groups of four bytes: three 24-bit pixels take 9 bytes and are padded to
        // 12.
        while (row.size() % 4 != 0) {
            row.push_back(0);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    if (form.compression == Compression::Rle8 || form.compression == Compression::Rle4) {
        out.push_back(0);
        out.push_back(1);  // end of bitmap
    }
    Set32(out, 2, static_cast<std::uint32_t>(out.size()));
    return out;
}

// A file made by hand: the headers of a `width` x `height` picture of `bits`
// bits per pixel (1, 4 or 8) with its full palette, followed by `data` as its
// pixel data, whatever the picture would need. For files that declare more
// than they hold.
inline Bytes Declaring(int width, int height, int bits, Compression compression, const Bytes& data) {
    // At 4 bits there are 16 colours, so the pixel data starts at 14 + 40 + 64 = 118. The sizes
    // written follow data, while width and height are never compared with it.
    const std::uint32_t colours = 1u << bits;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(14 + 40 + 4 * colours + data.size()));
    Put32(out, 0);
    Put32(out, 14 + 40 + 4 * colours);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, static_cast<std::uint32_t>(compression));
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, 0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // An even ramp from black to white: at 4 bits the steps are 17 apart, at 1 bit the entries
        // are 0 and 255.
        const auto grey = static_cast<std::uint8_t>(i * 255 / (colours - 1));
        out.insert(out.end(), {grey, grey, grey, 0});
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Binary mode keeps bytes of value 10 from being turned into line ends on Windows. An existing
// file is replaced.
inline void Save(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace bmp_writer
