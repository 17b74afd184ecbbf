// cBitmap: the engine's plain off-screen surface, an image of known width and
// height that can be copied onto any device context. The saver uses one as the
// back buffer the size of the screen and one inside the background tile.
#pragma once

#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/win32.h"
#include "sprites/mGDI.h"

class cBitmap {
public:
    cBitmap() = default;
    ~cBitmap();
    cBitmap(const cBitmap&) = delete;
    cBitmap& operator=(const cBitmap&) = delete;

    // A new, empty surface compatible with the screen.
    bool CreateAtSize(std::int32_t lDX, std::int32_t lDY);
    // A surface holding the file's picture at its natural size.
    bool CreateFromFile(const std::string& sBitmapBitmap);
    // A surface holding a copy of the picture. Its result is true on success
    // and false otherwise (the empty value that callers take as false).
    bool CreateFromPicture(const StdPicture* picThis);
    // The size of the last surface made; it survives a failed create.
    std::int32_t Width() const { return m_lWidth; }
    std::int32_t Height() const { return m_lHeight; }
    // The surface's device context, 0 while empty.
    HDC hDC() const { return m_dcImage.hDC; }
    // Copies the whole surface to (lX, lY) of lHDC; the destination clips it.
    void RenderBitmap(HDC lHDC, std::int32_t lX, std::int32_t lY, DWORD OpCode = SRCCOPY);

private:
    void ReleaseSurface();
    void TakeSizeFromBitmap();

    DCBitmap m_dcImage;
    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
};
