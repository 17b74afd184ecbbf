/*
 * Keeps one bitmap, selected into its own device context, together with its size. Each create call
 * gives up the old surface before asking the GDI helpers for a new one, and records the size only
 * on success.
 */
#include "sprites/cBitmap.h"

cBitmap::~cBitmap() { ReleaseSurface(); }

bool cBitmap::CreateAtSize(std::int32_t lDX, std::int32_t lDY) {
    ReleaseSurface();
    if (!CreateDCBitmap(false, m_dcImage, lDX, lDY)) {
        return false;
    }
    m_lWidth = lDX;
    m_lHeight = lDY;
    return true;
}

bool cBitmap::CreateFromFile(const std::string& sBitmapBitmap) {
    ReleaseSurface();
    if (!FileToDCBitmap(false, sBitmapBitmap, m_dcImage)) {
        return false;
    }
    TakeSizeFromBitmap();
    return true;
}

bool cBitmap::CreateFromPicture(const StdPicture* picThis) {
    ReleaseSurface();
    if (!PictureToDCBitmap(false, picThis, m_dcImage)) {
        return false;
    }
    TakeSizeFromBitmap();
    return true;
}

void cBitmap::RenderBitmap(HDC lHDC, std::int32_t lX, std::int32_t lY, DWORD OpCode) {
    BitBlt(lHDC, lX, lY, m_lWidth, m_lHeight, m_dcImage.hDC, 0, 0, OpCode);
}

void cBitmap::ReleaseSurface() { ReleaseDCBitmap(m_dcImage.hDC, m_dcImage.hBitmap, m_dcImage.hOldBitmap); }

void cBitmap::TakeSizeFromBitmap() {
    // A file or picture brings its own size, so it is read back from the bitmap just made.
    BITMAP description{};
    GetObjectA(m_dcImage.hBitmap, static_cast<int>(sizeof(BITMAP)), &description);
    m_lWidth = description.bmWidth;
    m_lHeight = description.bmHeight;
}
