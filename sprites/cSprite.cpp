/*
 * Moves one cell of a shared sheet over a stage surface and brings the changed pixels to the
 * screen. Two recorded positions link the steps: a restore puts the saved pixels back at the draw
 * position, a draw shifts that position into the previous one, and the copy to the screen covers
 * both. The sheet must be set before Create, and Create must make the background store before
 * pixels are saved in it.
 */
#include "sprites/cSprite.h"

#include <algorithm>
#include <limits>

#include "platform/forms.h"
#include "platform/runtime.h"

namespace {

// The absolute value in 32-bit arithmetic: the most negative number has none.
std::int32_t Abs32(std::int32_t value) {
    if (value == std::numeric_limits<std::int32_t>::min()) {
        rt::Raise(rt::ErrorKind::Overflow);
    }
    return value < 0 ? -value : value;
}

// Minus the screen's size in pixels, so that the initial draw positions lie
// wholly outside the screen.
std::int32_t OffScreen(float units, float units_per_pixel) { return UnitsToPixels(-units, units_per_pixel); }

}  // namespace

// The previous position is initialised from the draw position, which relies on the draw fields
// being declared first in the class.
cSprite::cSprite()
    : m_lDrawX(OffScreen(Screen.Width(), Screen.TwipsPerPixelX())),
      m_lDrawY(OffScreen(Screen.Height(), Screen.TwipsPerPixelY())),
      m_lPreviousX(m_lDrawX),
      m_lPreviousY(m_lDrawY) {}

cSprite::~cSprite() {
    ReleaseBackground();
    m_cSpriteData.reset();
}

cSpriteBitmaps& cSprite::Sheet() {
    if (!m_cSpriteData) {
        rt::Raise(rt::ErrorKind::ObjectNotSet);
    }
    return *m_cSpriteData;
}

// Takes the new cell size but leaves the background store alone, so a sheet with other cells needs
// Create afterwards. A null pointer is stored first and then raises ObjectNotSet.
void cSprite::SpriteData(std::shared_ptr<cSpriteBitmaps> cSpriteData) {
    m_cSpriteData = std::move(cSpriteData);
    m_lWidth = Sheet().CellWidth();
    m_lHeight = Sheet().CellHeight();
}

void cSprite::Create(HDC /*hDC*/) {
    ReleaseBackground();
    m_lWidth = Sheet().CellWidth();
    m_lHeight = Sheet().CellHeight();
    CreateDCBitmap(false, m_dcBackground, m_lWidth, m_lHeight);
}

void cSprite::IncrementPosition() {
    m_lX = rt::Add32(m_lX, m_lXDir);
    m_lY = rt::Add32(m_lY, m_lYDir);
}

bool cSprite::BltInTwo() const {
    const std::int32_t dx = rt::Sub32(m_lDrawX, m_lPreviousX);
    const std::int32_t dy = rt::Sub32(m_lDrawY, m_lPreviousY);
    // The distance is the sum of both axes: 10 across and 14 up gives 24, still one copy; one
    // pixel more gives two.
    return rt::Add32(Abs32(dx), Abs32(dy)) > 24;
}

void cSprite::StoreBackground(HDC hDC, std::int32_t lX, std::int32_t lY) {
    // The position is not recorded here; RestoreBackground uses the draw position, so
    // TransparentDraw must follow with the same coordinates.
    BitBlt(m_dcBackground.hDC, 0, 0, m_lWidth, m_lHeight, hDC, lX, lY, SRCCOPY);
    m_bBackgroundStored = true;
}

void cSprite::TransparentDraw(HDC hDC, std::int32_t lX, std::int32_t lY, std::int32_t lCell,
                              std::optional<bool> bUseBuildDC) {
    // A second draw before StageToScreen would lose the position still shown on the screen.
    m_lPreviousX = m_lDrawX;
    m_lPreviousY = m_lDrawY;
    m_lDrawX = lX;
    m_lDrawY = lY;
    m_lCell = lCell;
    if (!bUseBuildDC.has_value()) {
        rt::Raise(rt::ErrorKind::TypeMismatch);
    }
    Sheet().TransparentDraw(hDC, lX, lY, lCell, *bUseBuildDC);
}

void cSprite::RestoreBackground(HDC hDC) {
    if (m_bBackgroundStored) {
        BitBlt(hDC, m_lDrawX, m_lDrawY, m_lWidth, m_lHeight, m_dcBackground.hDC, 0, 0, SRCCOPY);
    }
}

void cSprite::StageToScreen(HDC lHDC, HDC lStageHDC) { StageToScreen(lHDC, lStageHDC, 0, 0); }

void cSprite::StageToScreen(HDC lHDC, HDC lStageHDC, std::int32_t lOriginX, std::int32_t lOriginY) {
    if (BltInTwo()) {
        // The sprite jumped: repair the screen where it was, then show it
        // where it is.
        BitBlt(lHDC, rt::Add32(lOriginX, m_lPreviousX), rt::Add32(lOriginY, m_lPreviousY), m_lWidth, m_lHeight,
               lStageHDC, m_lPreviousX, m_lPreviousY, SRCCOPY);
        BitBlt(lHDC, rt::Add32(lOriginX, m_lDrawX), rt::Add32(lOriginY, m_lDrawY), m_lWidth, m_lHeight, lStageHDC,
               m_lDrawX, m_lDrawY, SRCCOPY);
        return;
    }
    // One copy of the smallest rectangle holding both positions.
    const std::int32_t left = std::min(m_lDrawX, m_lPreviousX);
    const std::int32_t top = std::min(m_lDrawY, m_lPreviousY);
    // A 32 pixel wide sprite going from x 100 to 97 gives left 97 and width 35, which reaches the
    // old right edge at 132.
    const std::int32_t width = rt::Add32(m_lWidth, Abs32(rt::Sub32(m_lDrawX, m_lPreviousX)));
    const std::int32_t height = rt::Add32(m_lHeight, Abs32(rt::Sub32(m_lDrawY, m_lPreviousY)));
    BitBlt(lHDC, rt::Add32(lOriginX, left), rt::Add32(lOriginY, top), width, height, lStageHDC, left, top, SRCCOPY);
}

void cSprite::ReleaseBackground() {
    ReleaseDCBitmap(m_dcBackground.hDC, m_dcBackground.hBitmap, m_dcBackground.hOldBitmap);
    // Keeps RestoreBackground from copying out of a store that holds no saved pixels.
    m_bBackgroundStored = false;
}
