// A small memory surface for tests: a device context with its own bitmap,
// filled from and read back as colour references, released on destruction.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

class TestSurface {
public:
    // A colour surface compatible with the screen, or a monochrome one.
    TestSurface(int width, int height, bool mono = false) : m_width(width), m_height(height) {
        HDC screen = GetDC(GetDesktopWindow());
        m_dc = CreateCompatibleDC(mono ? nullptr : screen);
        m_bitmap = CreateCompatibleBitmap(mono ? m_dc : screen, width, height);
        ReleaseDC(GetDesktopWindow(), screen);
        m_old = SelectObject(m_dc, m_bitmap);
        EXPECT_NE(m_dc, nullptr);
        EXPECT_NE(m_bitmap, nullptr);
        EXPECT_NE(m_old, nullptr);
    }
    ~TestSurface() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }

    // Row by row from the top left; monochrome surfaces take 0 and 0xFFFFFF.
    void fill(const std::vector<COLORREF>& pixels) const {
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(m_width * m_height));
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                SetPixel(m_dc, x, y, pixels[static_cast<std::size_t>(y * m_width + x)]);
            }
        }
    }
    void fill_all(COLORREF colour) const {
        fill(std::vector<COLORREF>(static_cast<std::size_t>(m_width * m_height), colour));
    }

    std::vector<COLORREF> pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                out.push_back(GetPixel(m_dc, x, y));
            }
        }
        return out;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};
