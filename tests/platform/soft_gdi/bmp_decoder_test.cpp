// The bitmap file reader: every form it must read, and the files it must
// refuse without crashing, hanging or allocating for a picture that is not
// there.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/soft_gdi/bmp/bmp_decoder.h"
#include "tests/platform/bmp_writer.h"

namespace {

using bmp_writer::Bytes;
using bmp_writer::Compression;
using bmp_writer::Form;
using bmp_writer::Picture;
using pelandra::soft_gdi::bmp::decode_bmp;
using pelandra::soft_gdi::bmp::DecodedBitmap;

// Colours whose channels are 0 or 255 survive every depth, 16 bits included.
constexpr std::uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF00FF};

// 5 x 3 (odd, so rows need padding at every depth), with `count` colours.
Picture TestPicture(int count) {
    // Pixels are stored top row first, left to right. With a count of 6 the rows are colours 0 1 2
    // 3 4, then 2 3 4 5 0, then 4 5 0 1 2, so all six appear and no two rows match, which exposes
    // a flipped or shifted row. The count must lie between 1 and 6: zero would divide by zero, and
    // a larger one would index past kColours.
    Picture picture{5, 3, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels.push_back(kColours[(x + 2 * y) % count]);
        }
    }
    return picture;
}

// Decoded rows are packed with no padding, so width times height values from the pointer are the
// whole picture. Call it only after a successful decode.
std::vector<std::uint32_t> PixelsOf(const DecodedBitmap& bitmap) {
    return {bitmap.pixels.get(), bitmap.pixels.get() + bitmap.width * bitmap.height};
}

// The colour count must fit the palette the form can hold, so that the picture comes back
// unchanged.
struct FormCase {
    const char* name;
    Form form;
    int colours;
};

std::vector<FormCase> AllForms() {
    std::vector<FormCase> cases;
    for (bool top_down : {false, true}) {
        for (int bits : {1, 4, 8, 16, 24, 32}) {
            Form form;
            form.bits = bits;
            form.top_down = top_down;
            // One bit per pixel can index just two palette entries, so that depth gets the
            // two-colour picture.
            cases.push_back({top_down ? "top-down uncompressed" : "bottom-up uncompressed", form, bits == 1 ? 2 : 6});
        }
        Form sixteen{16, Compression::BitFields, top_down, 40, {0xF800, 0x07E0, 0x001F}};
        cases.push_back({"bit fields 5-6-5", sixteen, 6});
        // Red sits where blue usually does. A reader that ignored the masks would swap the two
        // channels.
        Form thirty_two{32, Compression::BitFields, top_down, 40, {0x000000FF, 0x0000FF00, 0x00FF0000}};
        cases.push_back({"bit fields, red in the low byte", thirty_two, 6});
        // Here the low byte belongs to no channel and red starts at bit 24, so each channel has to
        // be shifted by the position of its own mask.
        Form v5{32, Compression::BitFields, top_down, 124, {0xFF000000, 0x00FF0000, 0x0000FF00}};
        cases.push_back({"bit fields in a 124-byte header", v5, 6});
    }
    // Run-length forms stay outside the loop because they exist bottom-up only; a top-down one is
    // refused in a later test.
    cases.push_back({"RLE8", {8, Compression::Rle8, false, 40, {}}, 6});
    cases.push_back({"RLE4", {4, Compression::Rle4, false, 40, {}}, 6});
    cases.push_back({"RLE8 of one colour", {8, Compression::Rle8, false, 40, {}}, 1});
    cases.push_back({"core header, 24 bits", {24, Compression::Rgb, false, 12, {}}, 6});
    cases.push_back({"core header, 4 bits", {4, Compression::Rgb, false, 12, {}}, 6});
    cases.push_back({"108-byte header, 8 bits", {8, Compression::Rgb, false, 108, {}}, 6});
    return cases;
}

TEST(BmpDecoder, ReadsEveryFormExactly) {
    for (const FormCase& c : AllForms()) {
        // The uncompressed forms share one name across six depths, so the trace adds the bit count
        // to tell them apart.
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.form.bits) + " bits");
        const Picture picture = TestPicture(c.colours);
        DecodedBitmap decoded;
        // This has to be an assertion that stops the test, since PixelsOf reads through the
        // pointer a successful decode fills.
        ASSERT_TRUE(decode_bmp(bmp_writer::Write(picture, c.form), decoded));
        EXPECT_EQ(decoded.width, 5);
        EXPECT_EQ(decoded.height, 3);
        EXPECT_EQ(PixelsOf(decoded), picture.pixels);
    }
}

TEST(BmpDecoder, SixteenBitChannelsWidenByRepeatingTheirBits) {
    Picture picture{1, 1, {0x846342}};  // 5-bit 10000, 01100, 01000 read back exactly
    DecodedBitmap decoded;
    ASSERT_TRUE(decode_bmp(bmp_writer::Write(picture, Form{16, Compression::Rgb, false, 40, {}}), decoded));
    // A 5-bit value v widens to (v << 3) | (v >> 2). For red, 10000 is 16, giving 128 + 4 = 0x84;
    // green 12 gives 96 + 3 = 0x63; blue 8 gives 64 + 2 = 0x42. Filling with zeros instead would
    // give 0x806040.
    EXPECT_EQ(decoded.pixels[0], 0x846342u);
}

// Run-length codes that skip pixels (a delta, an early end of line) leave
// them black; runs past the right edge are cut off there.
TEST(BmpDecoder, RunLengthSkipsAndOverlongRuns) {
    Picture two{3, 2, {0x0000FF, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000}};
    Bytes file = bmp_writer::Write(two, Form{8, Compression::Rle8, false, 40, {}});
    // Byte 10 is the low byte of the offset to the pixel data, which is the full offset only while
    // headers and palette stay below 256 bytes.
    const std::size_t data = file[10];
    // Bottom row: one red pixel, a delta of one right, then end of line.
    // Top row: a run of 9 blue pixels, wider than the picture.
    const Bytes codes = {1, 1, 0, 2, 1, 0, 0, 0, 9, 0, 0, 1};
    // Cutting at the data offset keeps headers and palette and drops the writer's own codes, so
    // the hand-made ones take their place.
    file.resize(data);
    file.insert(file.end(), codes.begin(), codes.end());
    // Palette order: blue (0), red (1).
    DecodedBitmap decoded;
    ASSERT_TRUE(decode_bmp(file, decoded));
    EXPECT_EQ(PixelsOf(decoded), (std::vector<std::uint32_t>{0x0000FF, 0x0000FF, 0x0000FF, 0xFF0000, 0, 0}));
}

TEST(BmpDecoder, EveryTruncationIsRefused) {
    const Form forms[] = {{24, Compression::Rgb, false, 40, {}},
                          {1, Compression::Rgb, true, 40, {}},
                          {8, Compression::Rle8, false, 40, {}},
                          {4, Compression::Rle4, false, 40, {}}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.bits);
        const Bytes file = bmp_writer::Write(TestPicture(6), form);
        const bool run_length = form.compression != Compression::Rgb;
        // A run-length file whose rows are all there may lack only its
        // end-of-bitmap code.
        const std::size_t last = run_length ? file.size() - 2 : file.size();
        // Starting at zero covers the empty file, then cuts in the headers, the palette and the
        // pixel data.
        for (std::size_t length = 0; length < last; ++length) {
            DecodedBitmap decoded;
            EXPECT_FALSE(decode_bmp(std::span(file).first(length), decoded)) << "length " << length;
        }
    }
}

// The bytes overwrite the file from offset `at`, low byte first. At 18, {0x41, 0x9C, 0, 0} makes
// the width 0x9C41, or 40001, which is over the limit of 32768. Eight bytes at 18 replace both
// width and height.
struct Lie {
    const char* name;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
};

TEST(BmpDecoder, FilesThatLieAboutThemselvesAreRefused) {
    const Lie lies[] = {
        {"not BM", 0, {'B', 'A'}},
        {"pixels after the end", 10, {0xFF, 0xFF, 0, 0}},
        {"pixels inside the header", 10, {20, 0, 0, 0}},
        {"unknown header size", 14, {41, 0, 0, 0}},
        {"header larger than the file", 14, {124, 0, 0, 0}},
        {"zero width", 18, {0, 0, 0, 0}},
        {"negative width", 18, {0xFB, 0xFF, 0xFF, 0xFF}},
        {"zero height", 22, {0, 0, 0, 0}},
        {"most negative height", 22, {0, 0, 0, 0x80}},
        {"absurd width", 18, {0x41, 0x9C, 0, 0}},
        {"absurd height", 22, {0x41, 0x9C, 0, 0}},
        {"two planes", 26, {2, 0}},
        {"seven bits", 28, {7, 0}},
        {"JPEG inside", 30, {4, 0, 0, 0}},
        {"RLE4 of 24 bits", 30, {2, 0, 0, 0}},
        {"claims 32768 x 32768 with a few bytes", 18, {0, 0x80, 0, 0, 0, 0x80, 0, 0}},
    };
    const Bytes good = bmp_writer::Write(TestPicture(6), Form{});
    DecodedBitmap check;
    // The unaltered file must decode first, so that each refusal below can come only from the
    // bytes written over it.
    ASSERT_TRUE(decode_bmp(good, check));
    for (const Lie& lie : lies) {
        SCOPED_TRACE(lie.name);
        Bytes file = good;
        std::copy(lie.bytes.begin(), lie.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(lie.at));
        DecodedBitmap decoded;
        EXPECT_FALSE(decode_bmp(file, decoded));
        EXPECT_EQ(decoded.pixels, nullptr);
    }
}

TEST(BmpDecoder, TopDownRunLengthAndPaletteLiesAreHandled) {
    Bytes rle = bmp_writer::Write(TestPicture(6), Form{8, Compression::Rle8, true, 40, {}});
    DecodedBitmap decoded;
    EXPECT_FALSE(decode_bmp(rle, decoded));  // run-length data is bottom-up only

    // A colour count larger than the depth allows is taken as the most it allows.
    Picture two = TestPicture(2);
    Bytes file = bmp_writer::Write(two, Form{1, Compression::Rgb, false, 40, {}});
    // Offset 46 holds the number of colours used: 14 bytes of file header plus 32 into the info
    // header. One bit per pixel allows two, so 1000 is read as 2.
    bmp_writer::Set32(file, 46, 1000);
    ASSERT_TRUE(decode_bmp(file, decoded));
    EXPECT_EQ(PixelsOf(decoded), two.pixels);
}

TEST(BmpDecoder, TheLargestPictureSideIsAccepted) {
    // A single row puts the width at its limit while the picture stays at 32768 pixels, so only
    // the side limit is tested.
    Picture wide{pelandra::soft_gdi::bmp::kMaxDimension, 1, {}};
    wide.pixels.assign(static_cast<std::size_t>(wide.width), 0x00FF00);
    DecodedBitmap decoded;
    ASSERT_TRUE(decode_bmp(bmp_writer::Write(wide, Form{}), decoded));
    EXPECT_EQ(decoded.width, 32768);
    EXPECT_EQ(decoded.pixels[32767], 0x00FF00u);
}

TEST(BmpDecoder, RandomDamageNeverCrashes) {
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(20260214);
    const Bytes originals[] = {
        bmp_writer::Write(TestPicture(6), Form{8, Compression::Rle8, false, 40, {}}),
        bmp_writer::Write(TestPicture(6), Form{4, Compression::Rle4, false, 40, {}}),
        bmp_writer::Write(TestPicture(6), Form{16, Compression::BitFields, true, 40, {0xF800, 0x07E0, 0x001F}}),
        bmp_writer::Write(TestPicture(2), Form{1, Compression::Rgb, false, 12, {}}),
    };
    // Counting successes guards against a loop in which everything is refused and the size checks
    // never run.
    int decoded_count = 0;
    for (int round = 0; round < 4000; ++round) {
        // Each round damages a fresh copy, so harm does not build up; the four originals take
        // turns, 1000 rounds each.
        Bytes file = originals[round % 4];
        const int damage = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < damage; ++i) {
            file[random() % file.size()] = static_cast<std::uint8_t>(random());
        }
        // About a quarter of the files are also cut short, possibly to nothing. This comes after
        // the damage, whose remainder by the file size needs a size above zero.
        if (random() % 4 == 0) {
            file.resize(random() % file.size());
        }
        DecodedBitmap decoded;
        if (decode_bmp(file, decoded)) {
            ++decoded_count;
            ASSERT_GT(decoded.width, 0);
            ASSERT_LE(decoded.width, 32768);
            ASSERT_LE(decoded.height, 32768);
        }
    }
    // Damage to the pixels alone still gives a picture.
    EXPECT_GT(decoded_count, 0);
}

}  // namespace
