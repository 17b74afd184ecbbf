// cSprite: one moving picture on the screen. It shows one cell of a shared
// sheet, remembers the stage's pixels under it in a background store of one
// cell's size, and copies only the rectangle that changed from the stage (an
// off-screen surface the size of the screen) to the screen.
//
// Within one frame the caller uses each sprite in this order, and the sprite
// relies on it: RestoreBackground on the stage, move it, StoreBackground at the
// new position, TransparentDraw at that same position, StageToScreen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/win32.h"
#include "sprites/cSpriteBitmaps.h"
#include "sprites/mGDI.h"

class cSprite {
public:
    cSprite();
    ~cSprite();
    cSprite(const cSprite&) = delete;
    cSprite& operator=(const cSprite&) = delete;

    std::int32_t XDir() const { return m_lXDir; }
    void XDir(std::int32_t lXDir) { m_lXDir = lXDir; }
    std::int32_t YDir() const { return m_lYDir; }
    void YDir(std::int32_t lYDir) { m_lYDir = lYDir; }
    // Adds XDir to X, then YDir to Y.
    void IncrementPosition();
    bool Active() const { return m_bActive; }
    void Active(bool bActive) { m_bActive = bActive; }
    std::int32_t X() const { return m_lX; }
    void X(std::int32_t lX) { m_lX = lX; }
    std::int32_t Y() const { return m_lY; }
    void Y(std::int32_t lY) { m_lY = lY; }
    // Copies the area covering the previous and the current draw position from
    // the stage to the screen, which share one coordinate system.
    void StageToScreen(HDC lHDC, HDC lStageHDC);
    // The same for a stage that covers only part of the screen, with its
    // top-left corner at (lOriginX, lOriginY) of the screen.
    void StageToScreen(HDC lHDC, HDC lStageHDC, std::int32_t lOriginX, std::int32_t lOriginY);
    std::int32_t Cell() const { return m_lCell; }
    void Cell(std::int32_t iCell) { m_lCell = iCell; }
    // Where the last draw put the sprite, and whether its background was
    // stored there (the next restore covers that rectangle).
    std::int32_t DrawX() const { return m_lDrawX; }
    std::int32_t DrawY() const { return m_lDrawY; }
    bool BackgroundStored() const { return m_bBackgroundStored; }
    std::int32_t PreviousX() const { return m_lPreviousX; }
    std::int32_t PreviousY() const { return m_lPreviousY; }
    // True when the sprite moved more than 24 pixels in all since the draw
    // before: the screen is then repaired by two copies instead of one.
    bool BltInTwo() const;
    std::int32_t Width() const { return m_lWidth; }
    std::int32_t Height() const { return m_lHeight; }
    void StoreBackground(HDC hDC, std::int32_t lX, std::int32_t lY);
    // Draws the cell transparently and makes (lX, lY) the draw position. An
    // omitted bUseBuildDC cannot be converted to a Boolean: that is a
    // type-mismatch run-time error, raised after the position was recorded.
    void TransparentDraw(HDC hDC, std::int32_t lX, std::int32_t lY, std::int32_t lCell,
                         std::optional<bool> bUseBuildDC = std::nullopt);
    // Makes the background store in the sheet's current cell size. hDC is not
    // used: the store is compatible with the screen.
    void Create(HDC hDC);
    void RestoreBackground(HDC hDC);
    void SpriteData(std::shared_ptr<cSpriteBitmaps> cSpriteData);

private:
    void ReleaseBackground();
    cSpriteBitmaps& Sheet();

    DCBitmap m_dcBackground;
    std::shared_ptr<cSpriteBitmaps> m_cSpriteData;
    std::int32_t m_lCell = 0;
    std::int32_t m_lX = 0;
    std::int32_t m_lY = 0;
    std::int32_t m_lDrawX = 0;
    std::int32_t m_lDrawY = 0;
    std::int32_t m_lPreviousX = 0;
    std::int32_t m_lPreviousY = 0;
    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
    bool m_bBackgroundStored = false;
    bool m_bActive = false;
    std::int32_t m_lXDir = 0;
    std::int32_t m_lYDir = 0;
};
