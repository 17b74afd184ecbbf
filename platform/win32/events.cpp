#include "platform/forms/events.h"

#include <cmath>

#include "platform/forms/form.h"
#include "platform/win32.h"
#include "platform/win32/message_pump.h"

using namespace pelandra::win32;

int DoEvents() {
    release_retired();
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        dispatch(message);
        release_retired();
    }
    return Form::loaded_count();
}

void WaitForEvents(double seconds) {
    // In the system timer's own steps: the frame wait (FrameWait), not
    // this, is the one that keeps a deadline to the millisecond.
    DWORD milliseconds = seconds > 0.0 ? static_cast<DWORD>(std::ceil(seconds * 1000.0)) : 0;
    // Returns as soon as input is waiting, also input that an earlier peek
    // has seen but left in the queue.
    MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    DoEvents();
}

void RunMessageLoop() {
    MSG message{};
    while (Form::loaded_count() > 0) {
        release_retired();
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        dispatch(message);
    }
    release_retired();
}
