#include "saver/mPreview.h"

#include <cstdint>

#include "platform/forms.h"
#include "platform/win32.h"
#include "saver/frmPreview.h"
#include "saver/mCommandLine.h"
#include "saver/windows.h"

namespace {
void PumpEvents(int iRounds) {
    for (int i = 1; i <= iRounds; ++i) DoEvents();
}
}  // namespace

void ShowPreview() {
    frmPreview& form = PreviewForm();
    form.Load();
    PumpEvents(200);

    // The handle is what follows the first three characters ("/p " or "/p:").
    std::string sRaw = Command();
    std::int32_t lHandle = 0;
    // A number too large for any window names none: nothing is painted. (A
    // text that is no number at all reads as 0, the whole screen.)
    if (TryReadWindowHandle(sRaw.size() > 3 ? sRaw.substr(3) : "", lHandle)) {
        HWND hPreview = reinterpret_cast<HWND>(static_cast<INT_PTR>(lHandle));
        HDC hPreviewDC = GetDC(hPreview);
        BitBlt(hPreviewDC, 0, 0, 160, 120, form.Picture1.hDC(), 0, 0, SRCCOPY);
        ReleaseDC(hPreview, hPreviewDC);
    }

    PumpEvents(200);
    End();
}
