#include "platform/forms/msgbox.h"

#include "platform/forms/app.h"
#include "platform/win32.h"

// The system's message box, owned by the program's active window so that it
// stands above it; the system runs the program's window events while it
// waits.
int MsgBox(const std::string& prompt, int buttons) {
    UINT style = MB_OK | MB_SETFOREGROUND;
    if ((buttons & 0x70) == vbExclamation) style |= MB_ICONEXCLAMATION;
    MessageBoxA(GetActiveWindow(), prompt.c_str(), App.Title().c_str(), style);
    return vbOK;
}
