// Windows lends a screen saver no window of another program's to draw in
// beyond the preview, which /p paints: a form is never hosted here.
#include "platform/forms/host_window.h"

#include <cstdio>

#include "platform/forms/app.h"

bool HostWindowsExist() { return false; }

HostWindowResult HostFormInWindow(Form&, HWND) { return HostWindowResult::NoDisplay; }

HostWindowResult HostFormInOwnWindow(Form&, const std::string&) { return HostWindowResult::NoDisplay; }

bool InHostWindow() { return false; }

unsigned long HostWindowSizeChanges() { return 0; }

void EndInHostWindow(const std::string& message) {
    std::fprintf(stderr, "pelandra: %s\n", message.c_str());
    std::fflush(stderr);
    ExitProcess(1);
}
