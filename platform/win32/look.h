// How the designs' colours, fonts and window units map onto the system.
#pragma once

#include <string>

#include "platform/forms/control.h"
#include "platform/win32.h"

namespace pelandra::win32 {

// Window units per pixel from the screen's logical resolution: 15 at 96
// dots per inch, 12 at 120.
float twips_per_pixel_x();
float twips_per_pixel_y();
int to_pixels_x(float twips);
int to_pixels_y(float twips);

// A font for a design's font at a resolution, made once and kept for the
// program's life.
HFONT font_for(const FontSpec& font, int dpi);
// A solid brush of a design colour (plain or a system colour), made once and
// kept for the program's life.
HBRUSH brush_for(COLORREF color);

}  // namespace pelandra::win32
