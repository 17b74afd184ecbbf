// cSpriteBitmaps: a sprite sheet. One picture cut into a grid of equal cells,
// a mask that marks the transparent pixels of every cell, and a build surface
// of one cell. It draws any cell transparently: the destination shows through
// wherever the cell has the sheet's transparent colour.
//
// Cells are numbered from 1, left to right along the top row, then row by row
// downwards. In the mask 1 (white) is opaque and 0 (black) transparent, and
// the sheet is white at every transparent pixel, so that a draw is an OR of
// the mask followed by an AND of the sheet.
#pragma once

#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/win32.h"
#include "sprites/mGDI.h"

class cSpriteBitmaps {
public:
    cSpriteBitmaps();
    ~cSpriteBitmaps();
    cSpriteBitmaps(const cSpriteBitmaps&) = delete;
    cSpriteBitmaps& operator=(const cSpriteBitmaps&) = delete;

    // Draws cell lCell with its top-left pixel at (lX, lY) of hDCDest. With
    // bUseBuildDC the cell is composed on the build surface and reaches the
    // destination as one opaque copy.
    void TransparentDraw(HDC hDCDest, std::int32_t lX, std::int32_t lY, std::int32_t lCell, bool bUseBuildDC = true);
    // Loads the sheet from a picture; the mask is copied from oMaskPic when
    // one is given and built from lTransColor otherwise.
    bool CreateFromPicture(const StdPicture* oPic, std::int32_t lXImageCount, std::int32_t lYImageCount,
                           const StdPicture* oMaskPic = nullptr, std::int32_t lTransColor = 0xFFFFFF);
    // Loads the sheet from a file; the mask is loaded from sMaskBitmap when it
    // is not "" and built from lTransColor otherwise.
    bool CreateFromFile(const std::string& sSpriteBitmap, std::int32_t lXImageCount, std::int32_t lYImageCount,
                        const std::string& sMaskBitmap = "", std::int32_t lTransColor = 0xFFFFFF);
    std::int32_t CellWidth() const { return m_lCellWidth; }
    std::int32_t CellHeight() const { return m_lCellHeight; }
    // Draws the cell opaque.
    void DirectBltSprite(HDC lHDC, std::int32_t lX, std::int32_t lY, std::int32_t lCell);

private:
    // The two ways of making the mask share everything else of a create.
    bool FinishCreate(bool bMaskMade, std::int32_t lXImageCount, std::int32_t lYImageCount);
    bool BuildMask(std::int32_t lWidth, std::int32_t lHeight, std::int32_t lTransColor);
    void CellOffset(std::int32_t lCell, std::int32_t& lX, std::int32_t& lY) const;
    void ReleaseAll();
    BITMAP SheetDescription() const;

    DCBitmap m_dcSprite;
    DCBitmap m_dcMask;
    DCBitmap m_dcBuild;
    std::int32_t m_lCellWidth = 0;
    std::int32_t m_lCellHeight = 0;
    std::int32_t m_lXImageCount = 0;
    std::int32_t m_lYImageCount = 0;
};
