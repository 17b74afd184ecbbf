// Every raster operation between every pair of formats, on rows wide enough
// that the row loops run their vector bodies and their tails, at a position
// that is not aligned: each target pixel must be what a model of one pixel
// at a time gives. A wrong widening or narrowing of monochrome pixels, a
// wrong selection of colours or a lost tail shows here.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/platform/gdi_surface.h"

namespace {

using Pixels = std::vector<COLORREF>;

constexpr int kWidth = 41;
constexpr int kHeight = 3;
// The copy's rectangle inside both surfaces.
constexpr int kLeft = 3;
constexpr int kTop = 1;
constexpr int kCopyWidth = 37;
constexpr int kCopyHeight = 2;

constexpr COLORREF kSourceBackground = 0x00FF00;
constexpr COLORREF kTargetBackground = 0x3366CC;
constexpr COLORREF kTargetText = 0xA05010;

// A picture in the given format: monochrome pixels 0 or 0xFFFFFF, colour
// pixels of several values among which the source background colour and
// colours that differ from it in one channel only.
Pixels Picture(bool mono, std::uint32_t seed) {
    Pixels out;
    std::uint32_t state = seed;
    const COLORREF colours[] = {kSourceBackground, 0x00FE00, 0x01FF00, 0x00FF01, 0x000000, 0xFFFFFF, 0x123456};
    for (int i = 0; i < kWidth * kHeight; ++i) {
        state = state * 1103515245u + 12345u;
        const std::uint32_t pick = state >> 16;
        if (mono) {
            out.push_back((pick & 1u) != 0 ? 0xFFFFFFu : 0u);
        } else {
            out.push_back(colours[pick % 7]);
        }
    }
    return out;
}

struct Rop {
    const char* name;
    DWORD code;
};

COLORREF Combine(DWORD rop, COLORREF target, COLORREF source) {
    switch (rop) {
        case SRCCOPY: return source;
        case SRCPAINT: return target | source;
        case SRCAND: return target & source;
        case SRCINVERT: return target ^ source;
        default: return target;
    }
}

// What one target pixel becomes. Monochrome pixels are modelled as 0 and
// 0xFFFFFF, so that the bitwise operations on them are those on 1 and 0.
COLORREF Expected(DWORD rop, bool mono_target, bool mono_source, COLORREF target, COLORREF source) {
    if (rop == WHITENESS) return 0xFFFFFF;
    if (rop == BLACKNESS) return 0x000000;
    COLORREF converted = source;
    if (mono_target && !mono_source) {
        converted = source == kSourceBackground ? 0xFFFFFF : 0x000000;
    } else if (!mono_target && mono_source) {
        converted = source != 0 ? kTargetBackground : kTargetText;
    }
    return Combine(rop, target, converted);
}

TEST(GdiFormatTable, EveryRasterOperationOnEveryPairOfFormatsMatchesThePixelModel) {
    const Rop rops[] = {{"SRCCOPY", SRCCOPY},     {"SRCPAINT", SRCPAINT},   {"SRCAND", SRCAND},
                        {"SRCINVERT", SRCINVERT}, {"WHITENESS", WHITENESS}, {"BLACKNESS", BLACKNESS}};
    for (const bool mono_target : {false, true}) {
        for (const bool mono_source : {false, true}) {
            for (const Rop& rop : rops) {
                SCOPED_TRACE(std::string(mono_target ? "mono" : "colour") + " from " +
                             (mono_source ? "mono" : "colour") + ", " + rop.name);
                TestSurface to(kWidth, kHeight, mono_target);
                TestSurface from(kWidth, kHeight, mono_source);
                const Pixels target = Picture(mono_target, 11);
                const Pixels source = Picture(mono_source, 29);
                to.fill(target);
                from.fill(source);
                SetBkColor(from.dc(), kSourceBackground);
                SetTextColor(from.dc(), 0x0000FF);  // the source's text colour plays no part
                SetBkColor(to.dc(), kTargetBackground);
                SetTextColor(to.dc(), kTargetText);
                ASSERT_TRUE(BitBlt(to.dc(), kLeft, kTop, kCopyWidth, kCopyHeight, from.dc(), kLeft, kTop, rop.code));

                Pixels expected = target;
                for (int y = kTop; y < kTop + kCopyHeight; ++y) {
                    for (int x = kLeft; x < kLeft + kCopyWidth; ++x) {
                        const auto at = static_cast<std::size_t>(y * kWidth + x);
                        expected[at] = Expected(rop.code, mono_target, mono_source, target[at], source[at]);
                    }
                }
                EXPECT_EQ(to.pixels(), expected);
                EXPECT_EQ(from.pixels(), source);
            }
        }
    }
}

// A mask made from a colour sheet, read back through every way out: drawn
// onto colour, read pixel by pixel, and copied onto another mask.
TEST(GdiFormatTable, AMaskMadeFromColourReadsTheSameEveryWay) {
    TestSurface sheet(kWidth, 1);
    Pixels colours = Picture(false, 5);
    colours.resize(kWidth);
    sheet.fill(colours);
    SetBkColor(sheet.dc(), kSourceBackground);
    TestSurface mask(kWidth, 1, true);
    ASSERT_TRUE(BitBlt(mask.dc(), 0, 0, kWidth, 1, sheet.dc(), 0, 0, SRCCOPY));
    Pixels bits;
    for (const COLORREF c : colours) bits.push_back(c == kSourceBackground ? 0xFFFFFF : 0);
    EXPECT_EQ(mask.pixels(), bits);

    TestSurface copy(kWidth, 1, true);
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, kWidth, 1, mask.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(copy.pixels(), bits);

    TestSurface drawn(kWidth, 1);
    SetBkColor(drawn.dc(), kTargetBackground);
    SetTextColor(drawn.dc(), kTargetText);
    ASSERT_TRUE(BitBlt(drawn.dc(), 0, 0, kWidth, 1, mask.dc(), 0, 0, SRCCOPY));
    Pixels shown;
    for (const COLORREF b : bits) shown.push_back(b != 0 ? kTargetBackground : kTargetText);
    EXPECT_EQ(drawn.pixels(), shown);
}

}  // namespace
