// The Windows services that the programs call, by their Windows names.
//
// On Windows this is the system's own headers. Everywhere else it declares our
// stand-in, written from what the programs need of each service. This is the
// one header of the code base that may test the platform.
#pragma once

#if defined(_WIN32)
// The programs use the plain services only, and the standard library's min
// and max rather than the system's macros of those names.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#include <wininet.h>
#include <shfolder.h>

// The 9x family's screen-saver password dialogs. No SDK header declares them:
// they live in password.cpl and mpr.dll and are looked up when first called.
// Where the library or the function is missing, the verification accepts and
// the change of password does nothing.
BOOL WINAPI VerifyScreenSavePwd(HWND hwnd);
DWORD WINAPI PwdChangePasswordA(LPCSTR lpcRegkeyname, HWND hwnd, DWORD uiReserved1, DWORD uiReserved2);

#include "platform/win32/answered_services.h"
#else
#include "platform/stand_in/win32_types.h"
#include "platform/stand_in/win32_system.h"
#include "platform/stand_in/win32_gdi.h"
#include "platform/stand_in/win32_user.h"
#endif
