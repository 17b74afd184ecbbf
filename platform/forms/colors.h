// Colours of the forms runtime. A colour is a 0x00BBGGRR value; a value with
// the top bit set names one of the system's colours by its index instead.
#pragma once

#include <cstdint>

#include "platform/win32.h"

inline constexpr COLORREF vbWindowBackground = 0x80000005u;
inline constexpr COLORREF vbWindowFrame = 0x80000006u;
inline constexpr COLORREF vbWindowText = 0x80000008u;
inline constexpr COLORREF vbButtonFace = 0x8000000Fu;
inline constexpr COLORREF vbButtonText = 0x80000012u;

// The plain 0x00BBGGRR value a colour stands for on this desktop.
COLORREF ResolveColor(COLORREF color);
