// Test doubles of the 9x family's password libraries, laid into a program
// folder beside pelandra.scr, where the system looks for a library first:
// password.cpl's VerifyScreenSavePwd and mpr.dll's PwdChangePasswordA. Each
// call is recorded as one line of the file PELANDRA_TEST_PASSWORD_LOG names;
// the verification accepts when the file PELANDRA_TEST_PASSWORD names holds
// "accept" at the time of the call, and refuses otherwise, so that a test can
// change the answer while the program runs.
//
// They name the system's functions, so they do not include platform/win32.h,
// where those names are the program's own.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void record(const char* format, ...) {
    const char* path = std::getenv("PELANDRA_TEST_PASSWORD_LOG");
    if (path == nullptr || *path == '\0') return;
    std::FILE* out = std::fopen(path, "a");
    if (out == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(out, format, arguments);
    va_end(arguments);
    std::fclose(out);
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND hwnd) {
    bool accept = false;
    const char* path = std::getenv("PELANDRA_TEST_PASSWORD");
    if (std::FILE* in = path != nullptr ? std::fopen(path, "r") : nullptr) {
        char answer[16] = {};
        accept = std::fgets(answer, sizeof answer, in) != nullptr && std::strncmp(answer, "accept", 6) == 0;
        std::fclose(in);
    }
    record("verify %d %s\n", IsWindow(hwnd) ? 1 : 0, accept ? "accept" : "refuse");
    return accept ? TRUE : FALSE;
}

extern "C" __declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR provider, HWND parent, DWORD reserved1, DWORD reserved2) {
    record("change %s %lld %lu %lu\n", provider != nullptr ? provider : "(null)",
           static_cast<long long>(reinterpret_cast<INT_PTR>(parent)), static_cast<unsigned long>(reserved1),
           static_cast<unsigned long>(reserved2));
    return 0;
}
