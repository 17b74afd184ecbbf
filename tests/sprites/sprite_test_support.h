// Helpers for the sprite engine's tests: pictures held by a picture object,
// bitmap files written to a temporary folder, and pixel checks of rectangles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "platform/soft_gdi/handle_limit.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "tests/platform/bmp_writer.h"
#include "tests/platform/gdi_surface.h"
#include "tests/support/temp_folder.h"

using Pixels = std::vector<COLORREF>;

// The colours of the sheets in the tests, as colour references.
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// A 4 x 2 sheet of one cell: green and white pixels among colours and black.
inline const Pixels kSheet = {kGreen, kWhite, kRed, kGreen, kBlack, kBlue, kGreen, 0x808080};

// A picture object: any holder of a bitmap handle. It owns its bitmap.
class TestPicture : public StdPicture {
public:
    // Colour references row by row; a monochrome picture takes 0 and 0xFFFFFF.
    TestPicture(int width, int height, const Pixels& pixels, bool mono = false) {
        TestSurface surface(width, height, mono);
        surface.fill(pixels);
        // Take the bitmap out of the surface: make a fresh one and copy.
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(mono ? nullptr : screen);
        m_bitmap = CreateCompatibleBitmap(mono ? dc : screen, width, height);
        HGDIOBJ old = SelectObject(dc, m_bitmap);
        BitBlt(dc, 0, 0, width, height, surface.dc(), 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
    ~TestPicture() override { DeleteObject(m_bitmap); }
    TestPicture(const TestPicture&) = delete;
    TestPicture& operator=(const TestPicture&) = delete;
    HBITMAP Handle() const override { return m_bitmap; }

private:
    HBITMAP m_bitmap = nullptr;
};

// Writes a picture given in colour references as a 24-bit bitmap file.
inline std::string WriteBitmapFile(const TempFolder& folder, const std::string& name, int width, int height,
                                   const Pixels& pixels) {
    bmp_writer::Picture picture{width, height, {}};
    for (COLORREF colour : pixels) {
        picture.pixels.push_back(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF));
    }
    const std::string path = folder.file(name);
    bmp_writer::Save(path, bmp_writer::Write(picture, bmp_writer::Form{}));
    return path;
}

struct Rect {
    int x, y, width, height;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// Every pixel of `target` inside one of `copied` equals the stage's pixel at
// the same place; every other pixel still has the colour `untouched`.
inline void ExpectCopiedOnly(const TestSurface& target, const TestSurface& stage, int width, int height,
                             const std::vector<Rect>& copied, COLORREF untouched) {
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool inside = false;
            for (const Rect& r : copied) {
                inside = inside || r.contains(x, y);
            }
            const COLORREF expected = inside ? GetPixel(stage.dc(), x, y) : untouched;
            if (GetPixel(target.dc(), x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << (inside ? "not copied" : "copied");
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Fills a surface so that every pixel differs from every other.
inline void FillUnique(const TestSurface& surface, int width, int height) {
    Pixels pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<COLORREF>(0x010000 + y * width + x));
        }
    }
    surface.fill(pixels);
}

// While it lives, the drawing services refuse device contexts or bitmaps
// beyond the given counts of live ones.
class HandleLimits {
public:
    HandleLimits(std::size_t contexts, std::size_t bitmaps) {
        pelandra::soft_gdi::set_handle_limits(contexts, bitmaps);
    }
    ~HandleLimits() {
        pelandra::soft_gdi::set_handle_limits(pelandra::soft_gdi::kNoHandleLimit, pelandra::soft_gdi::kNoHandleLimit);
    }
    HandleLimits(const HandleLimits&) = delete;
    HandleLimits& operator=(const HandleLimits&) = delete;
};

// Expects the run-time error of the given kind from `action`.
template <typename Action>
void ExpectRuntimeError(rt::ErrorKind kind, Action action) {
    try {
        action();
        ADD_FAILURE() << "no run-time error";
    } catch (const rt::RuntimeError& error) {
        EXPECT_EQ(static_cast<int>(error.kind()), static_cast<int>(kind));
    }
}
