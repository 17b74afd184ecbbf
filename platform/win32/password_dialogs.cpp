// The 9x family's screen-saver password dialogs, found at run time: the
// verification in password.cpl, the change in mpr.dll. Each library is loaded
// at the first call and kept for the program's life. Where a library or its
// function is missing (every NT system), the verification accepts, as the
// system would without a password provider, and the change does nothing.
#include "platform/win32.h"
#include "platform/win32/system_answers.h"

namespace {

using VerifyFunction = BOOL(WINAPI*)(HWND);
using ChangeFunction = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);

// The library's function, or null. The library is looked for beside the
// program and in the system's folders only, never in the current folder or
// along the search path, where anybody may have put a file of its name.
// GetProcAddress gives a generic function pointer; the cast goes through a
// plain pointer-sized integer, as a function of the library's own type is
// what the name stands for.
template <typename Function>
Function find_function(const char* library, const char* name) {
    HMODULE module = LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module == nullptr) return nullptr;
    FARPROC found = GetProcAddress(module, name);
    if (found == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<INT_PTR>(found));
}

}  // namespace

BOOL WINAPI VerifyScreenSavePwd(HWND hwnd) {
    auto& answers = pelandra::win32::system_answers();
    if (answers.passwords_answered) {
        ++answers.verify_password_calls;
        return answers.password_answer.value_or(false) ? TRUE : FALSE;
    }
    static const VerifyFunction verify = find_function<VerifyFunction>("password.cpl", "VerifyScreenSavePwd");
    if (verify == nullptr) return TRUE;
    return verify(hwnd);
}

DWORD WINAPI PwdChangePasswordA(LPCSTR lpcRegkeyname, HWND hwnd, DWORD uiReserved1, DWORD uiReserved2) {
    auto& answers = pelandra::win32::system_answers();
    if (answers.passwords_answered) {
        answers.password_change_calls.push_back(
            {lpcRegkeyname != nullptr ? lpcRegkeyname : "", hwnd, uiReserved1, uiReserved2});
        return ERROR_NOT_SUPPORTED;
    }
    static const ChangeFunction change = find_function<ChangeFunction>("mpr.dll", "PwdChangePasswordA");
    if (change == nullptr) return ERROR_NOT_SUPPORTED;
    return change(lpcRegkeyname, hwnd, uiReserved1, uiReserved2);
}
