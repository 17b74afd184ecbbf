// The developer trace. Windows hands these texts to a debugger; here they go
// to the standard error stream, one line each, where a developer who starts
// the program from a terminal sees them and a user never does.
#include <cstdio>
#include <cstring>

#include "platform/soft_gdi/debug_trace.h"
#include "platform/stand_in/win32_gdi.h"

namespace {
bool g_trace_enabled = true;
}

void pelandra::soft_gdi::set_debug_trace_enabled(bool enabled) { g_trace_enabled = enabled; }

void OutputDebugStringA(LPCSTR lpOutputString) {
    if (lpOutputString == nullptr || !g_trace_enabled) {
        return;
    }
    const std::size_t length = std::strlen(lpOutputString);
    std::fputs(lpOutputString, stderr);
    if (length == 0 || lpOutputString[length - 1] != '\n') {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}
