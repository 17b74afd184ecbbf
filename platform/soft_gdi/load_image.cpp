// LoadImageA: a bitmap file becomes a bitmap in the screen's colour format.
#include "platform/soft_gdi/bmp/bmp_decoder.h"
#include "platform/soft_gdi/gdi_state.h"
#include "platform/stand_in/win32_gdi.h"

using namespace pelandra::soft_gdi;
using namespace pelandra::soft_gdi;

HANDLE LoadImageA(HINSTANCE /*hInst*/, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    // There are no resources in the program; only files load, at their
    // natural size.
    if (type != IMAGE_BITMAP || (fuLoad & LR_LOADFROMFILE) == 0 || cx != 0 || cy != 0 || name == nullptr) {
        return nullptr;
    }
    bmp::DecodedBitmap picture;
    if (!bmp::decode_bmp_file(name, picture)) {
        return nullptr;
    }
    Surface surface;
    surface.format = PixelFormat::Colour;
    surface.width = picture.width;
    surface.height = picture.height;
    surface.pixels = std::move(picture.pixels);
    return reinterpret_cast<HANDLE>(gdi_state().bitmaps.insert(std::move(surface)));
}
