// The Windows services that the programs call, by their Windows names.
//
// On Windows this is the system's own headers. Everywhere else it declares our
// stand-in, written from what the programs need of each service. This is the
// one header of the code base that may test the platform.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#include <wininet.h>
#include <shlobj.h>
#else
#include "platform/stand_in/win32_types.h"
#include "platform/stand_in/win32_system.h"
#include "platform/stand_in/win32_gdi.h"
#include "platform/stand_in/win32_user.h"
#endif
