// The version query and the password dialogs.
//
// Linux reports the NT family: its desktop's own screen locker keeps the
// screen-saver password, as NT does, so the saver never asks for it itself.
// The 9x family's password dialogs have no counterpart here; they fail unless
// a test has given them an answer.
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>

#include "platform/posix/system_answers.h"
#include "platform/win32.h"

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) return FALSE;
    struct utsname name {};
    DWORD major = 0;
    DWORD minor = 0;
    if (uname(&name) == 0) {
        char* end = nullptr;
        major = static_cast<DWORD>(std::strtoul(name.release, &end, 10));
        if (end != nullptr && *end == '.') minor = static_cast<DWORD>(std::strtoul(end + 1, nullptr, 10));
    }
    info->dwMajorVersion = major;
    info->dwMinorVersion = minor;
    info->dwBuildNumber = 0;
    info->dwPlatformId = pelandra::posix::system_answers().platform_id.value_or(VER_PLATFORM_WIN32_NT);
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    return TRUE;
}

BOOL VerifyScreenSavePwd(HWND /*hwnd*/) {
    auto& s = pelandra::posix::system_answers();
    ++s.verify_password_calls;
    // Without a password provider nothing can confirm the password, so the
    // answer is the safe one: not given.
    return s.password_answer.value_or(false) ? TRUE : FALSE;
}

DWORD PwdChangePasswordA(LPCSTR lpcRegkeyname, HWND hwnd, DWORD uiReserved1, DWORD uiReserved2) {
    auto& s = pelandra::posix::system_answers();
    s.password_change_calls.push_back({lpcRegkeyname != nullptr ? lpcRegkeyname : "", hwnd, uiReserved1, uiReserved2});
    // No provider for the screen-saver password exists on this platform.
    constexpr DWORD kErrorNotSupported = 50;
    return kErrorNotSupported;
}
