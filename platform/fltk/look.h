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
// How many times its designed size a window is drawn: the designs give their
// lengths in pixels at 96 dots per inch, 15 window units each, and the
// desktop's resolution decides how many pixels those units are (1.5 at 144
// dots per inch, 2 at 192).
double design_scale();
// A designed length or position in pixels as the window's pixels, rounded
// once (halves to even); unchanged at 96 dots per inch.
int to_window_pixels(int design_pixels);
// A control's designed place and size as the window's pixels, each of the
// four rounded by itself, as window units convert on Windows.
struct WindowRect {
    int x, y, w, h;
};
WindowRect to_window_rect(int x, int y, int w, int h);
// The width of a designed one-pixel line or border ring: a whole number of
// pixels, at least one.
int line_width();
// A window-unit length as whole pixels, rounded halves to even.
int units_to_pixels_x(float units);
int units_to_pixels_y(float units);

// A caption as the toolkit draws it literally: "@" starts a symbol there.
std::string literal_label(const std::string& text);

}  // namespace pelandra::fltk
