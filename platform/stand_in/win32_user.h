// Window-manager services of the stand-in: top-most windows, the cursor, the
// screen-saver-running flag.
#pragma once

#include "platform/stand_in/win32_types.h"

// ---- Window position and state ------------------------------------------------
#define HWND_TOP ((HWND)(INT_PTR)0)
#define HWND_BOTTOM ((HWND)(INT_PTR)1)
#define HWND_TOPMOST ((HWND)(INT_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(INT_PTR)-2)

#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOACTIVATE 0x0010u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u

// Moves, sizes, shows, hides or re-stacks a window. HWND_TOPMOST and
// HWND_NOTOPMOST set and clear the window's "above" state. SWP_HIDEWINDOW and
// SWP_SHOWWINDOW hide and show the window without moving or sizing it. Fails
// (FALSE) for a null or unknown window, without any other effect.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);

// Finds one of this program's windows by its class name (and its title when
// lpWindowName is not null). Windows of other programs are not searched; the
// system has no taskbar window of the name "Shell_traywnd", so that gives 0.
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);

// Raises (bShow true) or lowers the cursor's display count by one and returns
// the new count. While the count is below 0 the pointer is invisible over the
// program's windows.
int ShowCursor(BOOL bShow);

// ---- System parameters ----------------------------------------------------------
#define SPI_SETSCREENSAVERRUNNING 97u

// Only SPI_SETSCREENSAVERRUNNING is known: the flag (uiParam non-zero for
// running) is remembered, and the previous state is stored through pvParam
// when it is not null (a 32-bit value). Other actions give FALSE.
BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni);

// ---- System metrics -------------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

// The width and height of the primary monitor in pixels; the virtual screen
// (every monitor together: the whole X screen, whose corner is 0, 0) and the
// number of monitors; 0 for other indices.
int GetSystemMetrics(int nIndex);
