// A device context's pixels copied into memory through the system's block
// copy: the way a test reads back a window of its own process, or a memory
// surface, as 0x00RRGGBB rows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

inline std::vector<std::uint32_t> copy_pixels(HDC source, int width, int height) {
    std::vector<std::uint32_t> pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy == nullptr) return pixels;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, copy);
    BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* rows = static_cast<const std::uint32_t*>(bits);
    pixels.assign(rows, rows + static_cast<std::size_t>(width) * height);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(copy);
    return pixels;
}
