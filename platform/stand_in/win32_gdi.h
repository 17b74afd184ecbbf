// Drawing services of the stand-in: device contexts, bitmaps, block copies.
//
// The behaviour follows the Windows drawing services for the same calls. A new
// memory device context holds a 1 x 1 monochrome bitmap, background white and
// text black. Colour surfaces keep 32-bit pixels in the screen's format; a
// monochrome surface reports 1 bit per pixel. A stale, unknown or wrong-kind
// handle makes a call fail with its failure value.
#pragma once

#include "platform/stand_in/win32_types.h"

// ---- Colours ------------------------------------------------------------------
// Colour references are 0x00BBGGRR, red in the lowest byte.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define CLR_INVALID 0xFFFFFFFFu

// ---- Raster operations understood by BitBlt ---------------------------------------
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// ---- LoadImageA -------------------------------------------------------------------
#define IMAGE_BITMAP 0u
#define LR_LOADFROMFILE 0x00000010u

// The bitmap description that GetObjectA fills. Its first 24 bytes hold every
// field but bmBits, so a caller that asks for 24 bytes gets the sizes and the
// format on every architecture.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
using PBITMAP = BITMAP*;
using LPBITMAP = BITMAP*;

// ---- Windows and their device contexts ----------------------------------------------
// The desktop window: the root window when a window system is attached, a
// headless 1920 x 1080 screen otherwise.
HWND GetDesktopWindow();
// A device context for drawing on a window (0 or the desktop window: the whole
// screen). Returns 0 when the window does not exist.
HDC GetDC(HWND hWnd);
// TRUE when the handle names a window that exists (the desktop among them);
// FALSE for 0 and for a number that names no window.
BOOL IsWindow(HWND hWnd);
// Gives a window device context back: 1 when released, 0 otherwise (a second
// release of the same context does nothing and returns 0).
int ReleaseDC(HWND hWnd, HDC hDC);

// ---- Memory device contexts and bitmaps -----------------------------------------------
HDC CreateCompatibleDC(HDC hdc);
// A bitmap of the format of the device context's current bitmap (a window's
// context: the screen's colour format). A zero width or height gives a 1 x 1
// monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// Selects a bitmap into a memory device context and returns the one it held,
// or 0 on failure (the bitmap is selected elsewhere, either handle is bad).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// Deletes a bitmap. Fails, and leaves it intact, while it is selected.
BOOL DeleteObject(HGDIOBJ ho);
// Destroys a memory device context; its bitmap stays and is unselected.
BOOL DeleteDC(HDC hdc);
// Fills up to `c` bytes of a BITMAP for a bitmap handle and returns the number
// written; with a null buffer, returns the size of the whole description.
int GetObjectA(HANDLE h, int c, LPVOID pv);
// Loads a bitmap file (IMAGE_BITMAP with LR_LOADFROMFILE, natural size: cx and
// cy 0) as a bitmap in the screen's colour format, or gives 0.
HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);

// ---- Colours of a device context ------------------------------------------------------
// Both return the previous colour, or CLR_INVALID for a bad context.
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
COLORREF GetTextColor(HDC hdc);

// ---- Pixels -------------------------------------------------------------------------
// CLR_INVALID outside the surface or for a bad context. A monochrome surface
// reads as black or white.
COLORREF GetPixel(HDC hdc, int x, int y);
// Returns the colour actually set, or CLR_INVALID.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// ---- Block copy ---------------------------------------------------------------------
// Copies a rectangle with one of SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, WHITENESS
// and BLACKNESS; any other code fails. The copy is clipped at the edges of both
// surfaces; pixels of the destination without a source pixel stay unchanged.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
