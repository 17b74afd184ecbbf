#include "sprites/mGDI.h"

#include "platform/forms.h"
#include "platform/runtime.h"

namespace {

// The screen's device context, taken as the reference for colour surfaces and
// given back when the routine ends.
class ScreenReference {
public:
    explicit ScreenReference(bool bMask) {
        if (!bMask) {
            m_window = GetDesktopWindow();
            m_hDC = GetDC(m_window);
        }
    }
    ~ScreenReference() {
        if (m_hDC != nullptr) {
            ReleaseDC(m_window, m_hDC);
        }
    }
    ScreenReference(const ScreenReference&) = delete;
    ScreenReference& operator=(const ScreenReference&) = delete;

    HDC hDC() const { return m_hDC; }

private:
    HWND m_window = nullptr;
    HDC m_hDC = nullptr;
};

}  // namespace

bool CreateDCBitmap(bool bMask, DCBitmap& dcBitmap, std::int32_t lWidth, std::int32_t lHeight) {
    dcBitmap = DCBitmap{};
    ScreenReference screen(bMask);
    dcBitmap.hDC = CreateCompatibleDC(screen.hDC());
    if (dcBitmap.hDC == nullptr) {
        return false;
    }
    // A bitmap made compatible with a fresh memory context is monochrome, as
    // that context holds its initial 1 x 1 monochrome bitmap.
    HDC reference = bMask ? dcBitmap.hDC : screen.hDC();
    dcBitmap.hBitmap = CreateCompatibleBitmap(reference, lWidth, lHeight);
    if (dcBitmap.hBitmap == nullptr) {
        return false;
    }
    dcBitmap.hOldBitmap = static_cast<HBITMAP>(SelectObject(dcBitmap.hDC, dcBitmap.hBitmap));
    return true;
}

bool FileToDCBitmap(bool bMask, const std::string& sFilename, DCBitmap& dcBitmap) {
    dcBitmap = DCBitmap{};
    dcBitmap.hBitmap =
        static_cast<HBITMAP>(LoadImageA(App.hInstance(), sFilename.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (dcBitmap.hBitmap == nullptr) {
        return false;
    }
    ScreenReference screen(bMask);
    dcBitmap.hDC = CreateCompatibleDC(screen.hDC());
    if (dcBitmap.hDC == nullptr) {
        // A bitmap without a device context is one that ReleaseDCBitmap
        // leaves alone, so the loaded picture goes here and the record stays
        // empty.
        DeleteObject(dcBitmap.hBitmap);
        dcBitmap.hBitmap = nullptr;
        return false;
    }
    dcBitmap.hOldBitmap = static_cast<HBITMAP>(SelectObject(dcBitmap.hDC, dcBitmap.hBitmap));
    return true;
}

bool PictureToDCBitmap(bool bMask, const StdPicture* oPic, DCBitmap& dcBitmap) {
    dcBitmap = DCBitmap{};
    // The picture's bitmap handle is read before anything is made, so that a
    // missing picture leaves no temporary context behind.
    if (oPic == nullptr) {
        rt::Raise(rt::ErrorKind::ObjectNotSet);
    }
    const HBITMAP picture = oPic->Handle();
    ScreenReference screen(bMask);
    HDC reference = screen.hDC();
    HDC temporary = CreateCompatibleDC(reference);
    if (temporary == nullptr) {
        return false;
    }
    if (bMask) {
        reference = temporary;
    }
    HGDIOBJ previous = SelectObject(temporary, picture);
    bool result = false;
    dcBitmap.hDC = CreateCompatibleDC(reference);
    if (dcBitmap.hDC != nullptr) {
        BITMAP description{};
        GetObjectA(picture, static_cast<int>(sizeof(BITMAP)), &description);
        // With bMask the reference is the context holding the picture, so the
        // copy has the picture's own format.
        dcBitmap.hBitmap = CreateCompatibleBitmap(reference, description.bmWidth, description.bmHeight);
        if (dcBitmap.hBitmap != nullptr) {
            dcBitmap.hOldBitmap = static_cast<HBITMAP>(SelectObject(dcBitmap.hDC, dcBitmap.hBitmap));
            BitBlt(dcBitmap.hDC, 0, 0, description.bmWidth, description.bmHeight, temporary, 0, 0, SRCCOPY);
            result = true;
        }
    }
    SelectObject(temporary, previous);
    DeleteDC(temporary);
    return result;
}

void ReleaseDCBitmap(HDC& hDC, HBITMAP& hBitmap, HBITMAP hOldBitmap) {
    if (hDC == nullptr) {
        return;
    }
    if (hBitmap != nullptr) {
        SelectObject(hDC, hOldBitmap);
        DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
    DeleteDC(hDC);
    hDC = nullptr;
}
