// How the designs' colours, fonts and window units map onto the toolkit.
#pragma once

#include <FL/Enumerations.H>

#include <string>

#include "platform/forms/control.h"
#include "platform/win32.h"

namespace pelandra::fltk {

// Opens the display on first use; false when there is none.
bool display_available();

Fl_Color to_fl_color(COLORREF color);
// The toolkit font and its size in pixels for a design font.
Fl_Font to_fl_font(const FontSpec& font);
int to_fl_size(const FontSpec& font);
// Window units per pixel (the desktop's logical resolution), horizontally
// and vertically; 15 when there is no display.
float twips_per_pixel_x();
float twips_per_pixel_y();
// A caption as the toolkit draws it literally: "@" starts a symbol there.
std::string literal_label(const std::string& text);

}  // namespace pelandra::fltk
