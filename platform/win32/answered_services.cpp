// The services a test may answer: each asks the system first, so that the
// system's answer is what the program sees whenever no test has chosen one.
// This file names the system's own functions, so it does not include
// platform/win32.h, whose names stand for the ones defined here.
#include <windows.h>
#include <wininet.h>

#include <cstdint>

#include "platform/win32/system_answers.h"

namespace pelandra::win32 {

DWORD answered_tick_count() {
    std::int64_t offset = system_answers().tick_offset;
    return static_cast<DWORD>(static_cast<std::uint64_t>(static_cast<std::int64_t>(GetTickCount()) + offset) &
                              0xFFFFFFFFu);
}

BOOL answered_connected_state(LPDWORD lpdwFlags, DWORD dwReserved) {
    const std::optional<bool>& online = system_answers().online;
    if (!online) return InternetGetConnectedState(lpdwFlags, dwReserved);
    if (lpdwFlags != nullptr) *lpdwFlags = *online ? INTERNET_CONNECTION_LAN : 0;
    return *online ? TRUE : FALSE;
}

BOOL answered_version(LPOSVERSIONINFOA lpVersionInformation) {
    BOOL result = GetVersionExA(lpVersionInformation);
    const std::optional<DWORD>& platform_id = system_answers().platform_id;
    if (result && platform_id) lpVersionInformation->dwPlatformId = *platform_id;
    return result;
}

}  // namespace pelandra::win32
