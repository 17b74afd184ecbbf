// Window handles of the stand-in are X11 window ids cast to HWND.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "platform/stand_in/win32_types.h"

namespace pelandra::x11 {

inline Window to_xid(HWND window) { return static_cast<Window>(reinterpret_cast<std::uintptr_t>(window)); }

inline HWND to_hwnd(Window id) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id)); }

}  // namespace pelandra::x11
