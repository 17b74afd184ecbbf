// mGDI: the off-screen surface record and the four routines that create and
// release it.
//
// Every off-screen image of the engine is a memory device context with one
// bitmap selected into it. The record keeps the bitmap the context held before,
// so that it can be put back before the surface's own bitmap is deleted.
#pragma once

#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/win32.h"

// One off-screen surface. The object that holds a record owns its handles and
// releases them with ReleaseDCBitmap; handles are never shared between records.
struct DCBitmap {
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HBITMAP hOldBitmap = nullptr;
};

// A surface of the given size: monochrome when bMask is true, otherwise in
// the screen's colour format. Its pixels are not initialised. True when both
// the device context and the bitmap were made; whatever was made stays in the
// record either way.
bool CreateDCBitmap(bool bMask, DCBitmap& dcBitmap, std::int32_t lWidth, std::int32_t lHeight);

// A surface holding the picture of a bitmap file at its natural size, in the
// screen's colour format. When no device context can be made for the loaded
// picture, the picture is deleted again and the record left empty.
bool FileToDCBitmap(bool bMask, const std::string& sFilename, DCBitmap& dcBitmap);

// A surface holding a copy of a picture object's bitmap: in the screen's format,
// or, when bMask is true, in the picture's own format. The picture keeps its
// bitmap. A missing picture object is the object-not-set run-time error.
bool PictureToDCBitmap(bool bMask, const StdPicture* oPic, DCBitmap& dcBitmap);

// Puts the previous bitmap back, deletes the surface's bitmap and destroys its
// device context. A record without a device context is left as it is, so
// releasing an empty record, or one record twice, does nothing.
void ReleaseDCBitmap(HDC& hDC, HBITMAP& hBitmap, HBITMAP hOldBitmap);
