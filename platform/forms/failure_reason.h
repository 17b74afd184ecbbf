// The system's reason for a failed service, as one phrase without its full
// stop, for the message boxes that tell the user what did not work and why.
// Both programs use it; it lives in this header alone so that it needs no
// library of its own.
#pragma once

#include <string>

#include "platform/win32.h"

namespace pelandra {

// The system's text for an error code such as GetLastError gives.
inline std::string system_reason(DWORD lError) {
    char sText[512];
    DWORD lLength = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, lError, 0,
                                   sText, sizeof sText, nullptr);
    std::string sReason(sText, lLength);
    while (!sReason.empty() &&
           (sReason.back() == '\n' || sReason.back() == '\r' || sReason.back() == '.' || sReason.back() == ' '))
        sReason.pop_back();
    return sReason.empty() ? "system error " + std::to_string(lError) : sReason;
}

// The reason for a ShellExecuteA result of 32 or less. Most of its codes are
// the error codes of the same meaning; the others have error codes of their
// own, whose texts say what the old numbers meant.
inline std::string shell_execute_reason(INT_PTR lResult) {
    switch (lResult) {
        case 0: return system_reason(ERROR_NOT_ENOUGH_MEMORY);
        case SE_ERR_SHARE: return system_reason(ERROR_SHARING_VIOLATION);
        case SE_ERR_ASSOCINCOMPLETE:
        case SE_ERR_NOASSOC: return system_reason(ERROR_NO_ASSOCIATION);
        case SE_ERR_DDETIMEOUT:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDEBUSY: return system_reason(ERROR_DDE_FAIL);
        case SE_ERR_DLLNOTFOUND: return system_reason(ERROR_DLL_NOT_FOUND);
        default: return system_reason(static_cast<DWORD>(lResult));
    }
}

}  // namespace pelandra
