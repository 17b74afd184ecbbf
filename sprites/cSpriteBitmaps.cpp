#include "sprites/cSpriteBitmaps.h"

#include "platform/runtime.h"

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

}  // namespace

cSpriteBitmaps::cSpriteBitmaps() { OutputDebugStringA("m_cSpriteBitmaps:Initialise"); }

cSpriteBitmaps::~cSpriteBitmaps() {
    ReleaseAll();
    OutputDebugStringA("m_cSpriteBitmaps:Terminate");
}

bool cSpriteBitmaps::CreateFromFile(const std::string& sSpriteBitmap, std::int32_t lXImageCount,
                                    std::int32_t lYImageCount, const std::string& sMaskBitmap,
                                    std::int32_t lTransColor) {
    ReleaseAll();
    if (!FileToDCBitmap(false, sSpriteBitmap, m_dcSprite)) {
        OutputDebugStringA("Failed to create sprite DC/Bitmap");
        return false;
    }
    const BITMAP sheet = SheetDescription();
    const bool mask_made = sMaskBitmap != "" ? FileToDCBitmap(true, sMaskBitmap, m_dcMask)
                                             : BuildMask(sheet.bmWidth, sheet.bmHeight, lTransColor);
    return FinishCreate(mask_made, lXImageCount, lYImageCount);
}

bool cSpriteBitmaps::CreateFromPicture(const StdPicture* oPic, std::int32_t lXImageCount, std::int32_t lYImageCount,
                                       const StdPicture* oMaskPic, std::int32_t lTransColor) {
    ReleaseAll();
    if (!PictureToDCBitmap(false, oPic, m_dcSprite)) {
        OutputDebugStringA("Failed to create sprite DC/Bitmap");
        return false;
    }
    const BITMAP sheet = SheetDescription();
    const bool mask_made = oMaskPic != nullptr ? PictureToDCBitmap(true, oMaskPic, m_dcMask)
                                               : BuildMask(sheet.bmWidth, sheet.bmHeight, lTransColor);
    return FinishCreate(mask_made, lXImageCount, lYImageCount);
}

bool cSpriteBitmaps::FinishCreate(bool bMaskMade, std::int32_t lXImageCount, std::int32_t lYImageCount) {
    if (!bMaskMade) {
        OutputDebugStringA("Failed to create mask DC/Bitmap");
        return false;
    }
    // The counts are set before the divisions, so a count of 0 is kept and
    // then fails as a division by zero.
    const BITMAP sheet = SheetDescription();
    m_lXImageCount = lXImageCount;
    m_lYImageCount = lYImageCount;
    m_lCellWidth = rt::Div32(sheet.bmWidth, lXImageCount);
    m_lCellHeight = rt::Div32(sheet.bmHeight, lYImageCount);
    if (!CreateDCBitmap(false, m_dcBuild, m_lCellWidth, m_lCellHeight)) {
        OutputDebugStringA("Failed to create working DC/Bitmap");
        return false;
    }
    return true;
}

bool cSpriteBitmaps::BuildMask(std::int32_t lWidth, std::int32_t lHeight, std::int32_t lTransColor) {
    if (!CreateDCBitmap(true, m_dcMask, lWidth, lHeight)) {
        return false;
    }
    if (lTransColor == kWhite) {
        // The colour sheet becomes monochrome on the way: pixels equal to the
        // sheet context's background colour (white) give 1. The mask so ends
        // 0 at the white pixels and 1 elsewhere; the sheet is left as it is.
        BitBlt(m_dcMask.hDC, 0, 0, lWidth, lHeight, m_dcSprite.hDC, 0, 0, WHITENESS);
        BitBlt(m_dcMask.hDC, 0, 0, lWidth, lHeight, m_dcSprite.hDC, 0, 0, SRCINVERT);
        return true;
    }
    DCBitmap temporary;
    if (!CreateDCBitmap(true, temporary, lWidth, lHeight)) {
        // The temporary surface may have its device context without its
        // bitmap; nothing else holds it, so it goes now.
        ReleaseDCBitmap(temporary.hDC, temporary.hBitmap, temporary.hOldBitmap);
        return false;
    }
    // Temporary: 1 exactly at the pixels of the transparent colour.
    const COLORREF previous = SetBkColor(m_dcSprite.hDC, static_cast<COLORREF>(lTransColor));
    BitBlt(temporary.hDC, 0, 0, lWidth, lHeight, m_dcSprite.hDC, 0, 0, SRCCOPY);
    SetBkColor(m_dcSprite.hDC, previous);
    // OR onto the sheet: 1 becomes the sheet's background colour (white), 0
    // its text colour (black), so the transparent pixels turn white.
    BitBlt(m_dcSprite.hDC, 0, 0, lWidth, lHeight, temporary.hDC, 0, 0, SRCPAINT);
    // The mask is the inverse of the temporary surface.
    BitBlt(m_dcMask.hDC, 0, 0, lWidth, lHeight, m_dcSprite.hDC, 0, 0, WHITENESS);
    BitBlt(m_dcMask.hDC, 0, 0, lWidth, lHeight, temporary.hDC, 0, 0, SRCINVERT);
    ReleaseDCBitmap(temporary.hDC, temporary.hBitmap, temporary.hOldBitmap);
    return true;
}

void cSpriteBitmaps::CellOffset(std::int32_t lCell, std::int32_t& lX, std::int32_t& lY) const {
    const std::int32_t index = rt::Sub32(lCell, 1);
    if (m_lXImageCount == 0) {
        rt::Raise(rt::ErrorKind::DivisionByZero);
    }
    // The remainder takes the sign of the dividend, as the division truncates.
    const std::int32_t column = rt::Sub32(index, rt::Mul32(rt::Div32(index, m_lXImageCount), m_lXImageCount));
    lX = rt::Mul32(column, m_lCellWidth);
    lY = rt::Mul32(rt::Div32(index, m_lXImageCount), m_lCellHeight);
}

void cSpriteBitmaps::TransparentDraw(HDC hDCDest, std::int32_t lX, std::int32_t lY, std::int32_t lCell,
                                     bool bUseBuildDC) {
    std::int32_t source_x = 0;
    std::int32_t source_y = 0;
    CellOffset(lCell, source_x, source_y);
    HDC target = hDCDest;
    std::int32_t target_x = lX;
    std::int32_t target_y = lY;
    if (bUseBuildDC) {
        BitBlt(m_dcBuild.hDC, 0, 0, m_lCellWidth, m_lCellHeight, hDCDest, lX, lY, SRCCOPY);
        target = m_dcBuild.hDC;
        target_x = 0;
        target_y = 0;
    }
    // The mask turns the opaque pixels white; the sheet then ANDs its pixels
    // in there, while its white transparent pixels keep the background.
    BitBlt(target, target_x, target_y, m_lCellWidth, m_lCellHeight, m_dcMask.hDC, source_x, source_y, SRCPAINT);
    BitBlt(target, target_x, target_y, m_lCellWidth, m_lCellHeight, m_dcSprite.hDC, source_x, source_y, SRCAND);
    if (bUseBuildDC) {
        BitBlt(hDCDest, lX, lY, m_lCellWidth, m_lCellHeight, m_dcBuild.hDC, 0, 0, SRCCOPY);
    }
}

void cSpriteBitmaps::DirectBltSprite(HDC lHDC, std::int32_t lX, std::int32_t lY, std::int32_t lCell) {
    std::int32_t source_x = 0;
    std::int32_t source_y = 0;
    CellOffset(lCell, source_x, source_y);
    BitBlt(lHDC, lX, lY, m_lCellWidth, m_lCellHeight, m_dcSprite.hDC, source_x, source_y, SRCCOPY);
}

void cSpriteBitmaps::ReleaseAll() {
    ReleaseDCBitmap(m_dcSprite.hDC, m_dcSprite.hBitmap, m_dcSprite.hOldBitmap);
    ReleaseDCBitmap(m_dcMask.hDC, m_dcMask.hBitmap, m_dcMask.hOldBitmap);
    ReleaseDCBitmap(m_dcBuild.hDC, m_dcBuild.hBitmap, m_dcBuild.hOldBitmap);
}

BITMAP cSpriteBitmaps::SheetDescription() const {
    BITMAP description{};
    GetObjectA(m_dcSprite.hBitmap, static_cast<int>(sizeof(BITMAP)), &description);
    return description;
}
