// The version query and the password dialogs.
//
// Linux reports the NT family: its desktop's own screen locker keeps the
// screen-saver password, as NT does, so the saver never asks for it itself.
// The 9x family's password dialogs have no counterpart here; they fail unless
// a test has given them an answer.
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/posix/env_seam.h"
#include "platform/posix/test_seam.h"
#include "platform/win32.h"

namespace pelandra::posix {
namespace {

struct PasswordSeam {
    bool read_environment = false;
    std::optional<DWORD> platform_id;
    std::optional<bool> password_answer;
    int verify_calls = 0;
    std::vector<test_seam::PasswordChangeCall> change_calls;
};

PasswordSeam& seam()
{
    static PasswordSeam instance;
    if (!instance.read_environment) {
        instance.read_environment = true;
        if (auto id = seam_variable("PELANDRA_TEST_PLATFORM_ID"))
            instance.platform_id = static_cast<DWORD>(std::strtoul(id->c_str(), nullptr, 10));
        if (auto answer = seam_variable("PELANDRA_TEST_PASSWORD")) {
            if (*answer == "accept") instance.password_answer = true;
            if (*answer == "refuse") instance.password_answer = false;
        }
    }
    return instance;
}

}  // namespace
}  // namespace pelandra::posix

namespace pelandra::test_seam {

void set_platform_id(std::optional<DWORD> id) { posix::seam().platform_id = id; }
void set_password_answer(std::optional<bool> accept) { posix::seam().password_answer = accept; }
int verify_password_calls() { return posix::seam().verify_calls; }
const std::vector<PasswordChangeCall>& password_change_calls() { return posix::seam().change_calls; }
void clear_password_change_calls() { posix::seam().change_calls.clear(); }

}  // namespace pelandra::test_seam

BOOL GetVersionExA(LPOSVERSIONINFOA info)
{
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
    info->dwPlatformId = pelandra::posix::seam().platform_id.value_or(VER_PLATFORM_WIN32_NT);
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    return TRUE;
}

BOOL VerifyScreenSavePwd(HWND /*hwnd*/)
{
    auto& s = pelandra::posix::seam();
    ++s.verify_calls;
    // Without a password provider nothing can confirm the password, so the
    // answer is the safe one: not given.
    return s.password_answer.value_or(false) ? TRUE : FALSE;
}

DWORD PwdChangePasswordA(LPCSTR lpcRegkeyname, HWND hwnd, DWORD uiReserved1, DWORD uiReserved2)
{
    auto& s = pelandra::posix::seam();
    s.change_calls.push_back({lpcRegkeyname != nullptr ? lpcRegkeyname : "", hwnd, uiReserved1, uiReserved2});
    // No provider for the screen-saver password exists on this platform.
    constexpr DWORD kErrorNotSupported = 50;
    return kErrorNotSupported;
}
