// One call of the password change dialog, as the system services record it
// while a test answers the password dialogs in the system's place, and as the
// test seam (platform/test_seam.h) hands it back.
//
// HWND and DWORD come from the includer: platform/win32.h, or the system's
// own headers where that header's names for the answered services must not
// reach (platform/win32/answered_services.cpp). So this header stays free of
// any system.
#pragma once

#include <string>

namespace pelandra::test_seam {

struct PasswordChangeCall {
    std::string provider;
    HWND parent;
    DWORD reserved1;
    DWORD reserved2;
};

}  // namespace pelandra::test_seam
