#include "saver/mScreenSaver.h"

#include <cmath>

#include "pelandra_config.h"
#include "platform/forms.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/mShared.h"
#include "saver/mTellAFriend.h"

std::int16_t g_iMoveCount = 0;

namespace {
// The previous pointer position (window units) and the time of day, in whole
// seconds, of the first counted move of the current count (0: none running).
std::int32_t iLastX = 0;
std::int32_t iLastY = 0;
std::int32_t lMoveStart = 0;
}  // namespace

void PointerMoved(Form& oForm, float fX, float fY) {
    bool bCounts =
        (std::fabs(fX - static_cast<float>(iLastX)) > 3.0f || std::fabs(fY - static_cast<float>(iLastY)) > 3.0f) &&
        iLastX > 0 && iLastY > 0;
    if (bCounts) MouseMoved(oForm);
    iLastX = rt::CLng(static_cast<double>(fX));
    iLastY = rt::CLng(static_cast<double>(fY));
}

void MouseMoved(Form& oForm) {
    g_iMoveCount = rt::Add16(g_iMoveCount, 1);
    if (g_iMoveCount == 5) {
        EndSaver(oForm);
        return;
    }
    if (lMoveStart == 0) {
        lMoveStart = rt::CLng(rt::Timer());
    } else if (rt::Timer() - lMoveStart > 2) {
        lMoveStart = 0;
        g_iMoveCount = 0;
    }
}

std::string MissingFilesMessage() {
    return std::string(
               "One or more files are missing from application. Please download and re-install the "
               "software from ") +
           pelandra::config::kVendorUrl;
}

void EnableSystemKeys(bool bEnable) {
    if (!IsPasswordMode()) return;
    DWORD lPrevious = 0;
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, bEnable ? 0u : 1u, &lPrevious, 0);
}

void SetTopmost(Form& oForm, bool bTopmost) {
    if (!IsPasswordMode()) return;
    SetWindowPos(oForm.hWnd(), bTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void HideTaskbar(bool bHide) {
    HWND hTaskbar = FindWindowA("Shell_traywnd", "");
    // Without SWP_NOACTIVATE the call would also give the taskbar the
    // activation, which ends a session as another program's window would.
    SetWindowPos(hTaskbar, nullptr, 0, 0, 0, 0, (bHide ? SWP_HIDEWINDOW : SWP_SHOWWINDOW) | SWP_NOACTIVATE);
}

void ShowMouseCursor(bool bShow) {
    if (bShow) {
        while (ShowCursor(TRUE) <= 5) {}
    } else {
        while (ShowCursor(FALSE) >= -5) {}
    }
}

void FatalMessage(Form& oForm, const std::string& sText) {
    // In a window that another program lends, that program owns the screen
    // and the end: the message goes to its log and the program ends, with no
    // session to end and no tell-a-friend step.
    if (InHostWindow()) EndInHostWindow(sText);
    SetTopmost(oForm, false);
    ShowMouseCursor(true);
    MsgBox(sText, vbExclamation);
    EndSaver(oForm);
}

void WaitForTick(std::int32_t lDeadline) {
    for (;;) {
        DoEvents();
        std::int32_t lNow = static_cast<std::int32_t>(GetTickCount());
        // The difference, not the plain comparison, keeps the wait right when
        // the tick count wraps between two frames.
        std::int32_t lLeft =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(lDeadline) - static_cast<std::uint32_t>(lNow));
        if (lLeft <= 0) return;
        WaitForEvents(lLeft / 1000.0);
    }
}

std::int32_t OpenWebAddress(const std::string& sAddress) {
    HINSTANCE hResult = ShellExecuteA(nullptr, nullptr, sAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(hResult));
}

void EndSaver(Form& oForm) {
    // The password dialog and the end's own steps run the window's events:
    // an end asked for again meanwhile (another program taking the
    // foreground, a key on the dialog's way out) belongs to the end already
    // under way.
    static bool bEnding = false;
    if (bEnding) return;
    bEnding = true;
    ShowMouseCursor(true);
    if (IsPasswordMode()) {
        BOOL lVerified = VerifyScreenSavePwd(oForm.hWnd());
        if ((lVerified & 0xFFFF) == 0) {
            ShowMouseCursor(false);
            oForm.Show();
            bEnding = false;
            return;
        }
        EnableSystemKeys(true);
        SetTopmost(oForm, false);
    }
    HideTaskbar(false);
    oForm.Unload();
    RunTellAFriend();
    End();
}
