// The developer trace. Windows hands these texts to a debugger; here they go
// to the standard error stream, one line each, where a developer who starts
// the program from a terminal sees them and a user never does.
#include <cstdio>
#include <cstring>

#include "platform/stand_in/win32_gdi.h"

void OutputDebugStringA(LPCSTR lpOutputString) {
    if (lpOutputString == nullptr) {
        return;
    }
    const std::size_t length = std::strlen(lpOutputString);
    std::fputs(lpOutputString, stderr);
    if (length == 0 || lpOutputString[length - 1] != '\n') {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}
