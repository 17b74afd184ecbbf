/*
 * Lends a drawn surface's bitmap to a sprite sheet through a picture object that exists only
 * during the call.
 */
#include "bench/bench_sheet.h"

namespace {

struct SurfacePicture : StdPicture {
    HBITMAP bitmap = nullptr;
    HBITMAP Handle() const override { return bitmap; }
};

}  // namespace

bool LoadSheetFromSurface(cSpriteBitmaps& sheet, DCBitmap& picture, std::int32_t across, std::int32_t down,
                          COLORREF transparent) {
    SurfacePicture source;
    source.bitmap = picture.hBitmap;
    SelectObject(picture.hDC, picture.hOldBitmap);
    const bool loaded = sheet.CreateFromPicture(&source, across, down, nullptr, static_cast<std::int32_t>(transparent));
    // Runs after a failed load too, so the surface's owner can release it as usual.
    SelectObject(picture.hDC, picture.hBitmap);
    return loaded;
}
