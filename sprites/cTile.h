// cTile: one picture repeated side by side and row under row over an area of
// a device context, from the area's top-left corner. The saver uses it once,
// to paint the background picture over the whole back buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms.h"
#include "platform/picture.h"
#include "platform/win32.h"
#include "sprites/cBitmap.h"

class cTile {
public:
    cTile();
    ~cTile();
    cTile(const cTile&) = delete;
    cTile& operator=(const cTile&) = delete;

    // Tiles the picture over the render object's whole inner area, on its own
    // device context.
    void TileObject();
    // Tiles the picture over (0, 0) to (lWidth, lHeight) of lHDC. The last
    // column and row overhang the area; the destination clips them.
    void TileDC(HDC lHDC, std::int32_t lWidth, std::int32_t lHeight);
    // Loads the picture from a file, unless it is the file loaded last.
    void Filename(const std::string& sFilename);
    // Takes a copy of the picture; the tile then has no render object.
    void Picture(const StdPicture* oPic);
    // Sets the render object: a window or a picture box.
    void Initialise(RenderObject* objRender);
    // True while the tile surface holds a picture to tile with.
    bool HasPicture() const { return m_cBitmap && m_cBitmap->hDC() != nullptr; }

private:
    bool IsInitialised();
    void ReportError(std::int32_t lNumber, const std::string& sText);
    void Reset();
    cBitmap& TileSurface();

    std::string m_sFilename;
    std::shared_ptr<cBitmap> m_cBitmap;
    RenderObject* m_objRender = nullptr;
};
