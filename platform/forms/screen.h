// The screen object: the primary monitor's size in window units, the whole
// desktop's and its monitors, and the number of window units per pixel, from
// the desktop's logical resolution (15 at 96 dots per inch, 12 at 120, 7.5 at
// 192), not from the monitor's physical size.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/runtime.h"
#include "platform/win32.h"

// One monitor of the desktop: its place and size in the pixels of a window
// that covers the whole desktop (a borderless maximized form), and its
// logical resolution in dots per inch (96 unless the desktop is scaled).
struct DisplayMonitor {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int dots_per_inch = 96;
};

class ScreenObject {
public:
    float Width() const;
    float Height() const;
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    // The whole desktop, every monitor together, in window units: the X
    // screen, or Windows' virtual screen. A borderless maximized form covers
    // it. For a form that another program's window hosts, that window.
    float DesktopWidth() const;
    float DesktopHeight() const;
    // The desktop's monitors, the primary one first; for a hosted form, its
    // window alone. Empty when there is no display.
    std::vector<DisplayMonitor> Monitors() const;
};

extern ScreenObject Screen;

// A length in window units as whole pixels. Where a pixel is a whole number
// of units (15 at 96 dots per inch, 12, 10), the way the windows have always
// converted it: both numbers rounded to whole ones (halves to even), then an
// integer division. Where it is a fraction (7.5 at 192 dots per inch),
// rounding the divisor would lose pixels, so the quotient itself is rounded.
// Raises the run-time error of the division or rounding.
inline std::int32_t UnitsToPixels(float units, float units_per_pixel) {
    const double per_pixel = static_cast<double>(units_per_pixel);
    if (per_pixel == std::floor(per_pixel)) {
        return rt::Div32(rt::CLng(static_cast<double>(units)), rt::CLng(per_pixel));
    }
    return rt::CLng(static_cast<double>(units) / per_pixel);
}

// The logical resolution, in dots per inch, of the display that the window
// shows on: 96 unless its user scaled the desktop (the Xft.dpi resource on
// X11; the monitor's own setting on Windows, where monitors may differ).
std::int32_t LogicalDotsPerInch(HWND hWindow);
