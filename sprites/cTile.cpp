#include "sprites/cTile.h"

#include "platform/runtime.h"

cTile::cTile() : m_cBitmap(std::make_shared<cBitmap>()) { OutputDebugStringA("m_cTileile:Initialise"); }

cTile::~cTile() {
    Reset();
    OutputDebugStringA("m_cTileile:Terminate");
}

void cTile::Initialise(RenderObject* objRender) { m_objRender = objRender; }

void cTile::Filename(const std::string& sFilename) {
    if (sFilename == m_sFilename) {
        return;
    }
    if (sFilename == "") {
        Reset();
        return;
    }
    if (!IsInitialised()) {
        return;
    }
    // A failed load leaves the tile surface empty and the old name recorded.
    if (TileSurface().CreateFromFile(sFilename)) {
        m_sFilename = sFilename;
    }
}

void cTile::Picture(const StdPicture* oPic) {
    Reset();
    m_cBitmap = std::make_shared<cBitmap>();
    m_cBitmap->CreateFromPicture(oPic);
}

void cTile::TileObject() {
    if (m_objRender == nullptr) {
        rt::Raise(rt::ErrorKind::ObjectNotSet);
    }
    const std::int32_t width = UnitsToPixels(m_objRender->ScaleWidth(), Screen.TwipsPerPixelX());
    const std::int32_t height = UnitsToPixels(m_objRender->ScaleHeight(), Screen.TwipsPerPixelY());
    TileDC(m_objRender->hDC(), width, height);
}

void cTile::TileDC(HDC lHDC, std::int32_t lWidth, std::int32_t lHeight) {
    cBitmap& tile = TileSurface();
    const std::int32_t tile_width = tile.Width();
    const std::int32_t tile_height = tile.Height();
    // A tile that never held a picture has no size to step by: it draws
    // nothing rather than stepping on the spot for ever.
    if (tile_width <= 0 || tile_height <= 0) {
        return;
    }
    for (std::int32_t y = 0; y <= lHeight; y = rt::Add32(y, tile_height)) {
        for (std::int32_t x = 0; x <= lWidth; x = rt::Add32(x, tile_width)) {
            tile.RenderBitmap(lHDC, x, y, SRCCOPY);
        }
    }
}

bool cTile::IsInitialised() {
    if (m_objRender != nullptr) {
        return true;
    }
    ReportError(1, "Object not initialised");
    return false;
}

// The component's diagnostic hook: the user sees nothing, a developer finds
// the line in the developer trace.
void cTile::ReportError(std::int32_t /*lNumber*/, const std::string& sText) {
    OutputDebugStringA(("Error: " + sText).c_str());
}

void cTile::Reset() {
    m_cBitmap.reset();
    m_objRender = nullptr;
    m_sFilename = "";
}

cBitmap& cTile::TileSurface() {
    if (!m_cBitmap) {
        rt::Raise(rt::ErrorKind::ObjectNotSet);
    }
    return *m_cBitmap;
}
