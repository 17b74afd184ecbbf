#include "saver/mPreview.h"

#include <cstdint>

#include "platform/forms.h"
#include "platform/forms/picture_in_window.h"
#include "platform/win32.h"
#include "saver/frmPreview.h"
#include "saver/mCommandLine.h"
#include "saver/windows.h"

namespace {
void PumpEvents(int iRounds) {
    for (int i = 1; i <= iRounds; ++i) DoEvents();
}

constexpr int kPictureWidth = 151;
constexpr int kPictureHeight = 119;
}  // namespace

void ShowPreview() {
    frmPreview& form = PreviewForm();
    form.Load();

    // The handle is what follows the first three characters ("/p " or "/p:").
    std::string sRaw = Command();
    std::int32_t lHandle = 0;
    const bool bNumber = TryReadWindowHandle(sRaw.size() > 3 ? sRaw.substr(3) : "", lHandle);
    HWND hPreview = reinterpret_cast<HWND>(static_cast<INT_PTR>(lHandle));
    // Only a window of the display settings is painted. A handle that names
    // none (0, a text that is no number, a number of no window) ends the
    // program at once: 0 would otherwise give the whole screen to paint on.
    if (!bNumber || !IsWindow(hPreview)) End();

    PumpEvents(200);
    // Where the system lets the preview keep a window of its own in the
    // given one, the picture stays there until that window goes.
    if (!ShowPictureInWindow(hPreview, form.Picture1.hDC(), kPictureWidth, kPictureHeight)) {
        HDC hPreviewDC = GetDC(hPreview);
        BitBlt(hPreviewDC, 0, 0, 160, 120, form.Picture1.hDC(), 0, 0, SRCCOPY);
        ReleaseDC(hPreview, hPreviewDC);
        PumpEvents(200);
    }
    End();
}
