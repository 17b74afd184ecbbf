#include "platform/fltk/look.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cmath>

#include "platform/forms/colors.h"
#include "platform/runtime.h"
#include "platform/x11/windowing.h"

namespace pelandra::fltk {

bool display_available() { return x11::open_display(); }

Fl_Color to_fl_color(COLORREF color) {
    COLORREF rgb = ResolveColor(color);
    return fl_rgb_color(static_cast<uchar>(rgb & 0xFF), static_cast<uchar>((rgb >> 8) & 0xFF),
                        static_cast<uchar>((rgb >> 16) & 0xFF));
}

namespace {
// The windows were designed around the narrow dialog face of Windows. Its
// stand-in is DejaVu Sans Condensed, whose letters take about the same width
// per character; the plain face would cut labels off in their designed boxes.
constexpr Fl_Font kDialogFont = FL_FREE_FONT;
constexpr Fl_Font kDialogFontBold = FL_FREE_FONT + 1;

bool dialog_face_wanted(const FontSpec& font) { return font.Name == "MS Sans Serif"; }

void register_dialog_faces() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The leading character is the toolkit's style mark: blank plain, B bold.
    Fl::set_font(kDialogFont, " DejaVu Sans Condensed");
    Fl::set_font(kDialogFontBold, "BDejaVu Sans Condensed");
}
}  // namespace

Fl_Font to_fl_font(const FontSpec& font) {
    if (!dialog_face_wanted(font)) return font.Bold ? FL_HELVETICA_BOLD : FL_HELVETICA;
    register_dialog_faces();
    return font.Bold ? kDialogFontBold : kDialogFont;
}

// Points to pixels at the desktop's resolution: 1440 window units to the
// inch and 72 points, so 20 units to the point. At 96 dots per inch this is
// the size the designs were made for.
// The dialog face's letters stand taller than those of the face it replaces,
// so it is set a little smaller to match their height.
int to_fl_size(const FontSpec& font) {
    float pixels = font.Size * 20.0f / twips_per_pixel_y();
    if (dialog_face_wanted(font)) pixels *= 0.94f;
    return static_cast<int>(std::lround(pixels));
}

float twips_per_pixel_x() { return x11::twips_per_pixel_x(); }
float twips_per_pixel_y() { return x11::twips_per_pixel_y(); }

double design_scale() { return 15.0 / static_cast<double>(twips_per_pixel_x()); }

int to_window_pixels(int design_pixels) {
    return static_cast<int>(rt::RoundHalfEven(static_cast<double>(design_pixels) * design_scale()));
}

WindowRect to_window_rect(int x, int y, int w, int h) {
    return {to_window_pixels(x), to_window_pixels(y), to_window_pixels(w), to_window_pixels(h)};
}

int line_width() { return std::max(1, to_window_pixels(1)); }

int units_to_pixels_x(float units) {
    return static_cast<int>(rt::RoundHalfEven(static_cast<double>(units) / twips_per_pixel_x()));
}

int units_to_pixels_y(float units) {
    return static_cast<int>(rt::RoundHalfEven(static_cast<double>(units) / twips_per_pixel_y()));
}

std::string literal_label(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}

}  // namespace pelandra::fltk
