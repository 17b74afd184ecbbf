#include "platform/fltk/look.h"

#include <FL/Fl.H>

#include <cmath>

#include "platform/forms/colors.h"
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

// Points to pixels at the 96 dots per inch the designs were made for: the
// layout tables are in those pixels, so the text must keep the same size.
// The dialog face's letters stand taller than those of the face it replaces,
// so it is set a little smaller to match their height.
int to_fl_size(const FontSpec& font) {
    float pixels = font.Size * 96.0f / 72.0f;
    if (dialog_face_wanted(font)) pixels *= 0.94f;
    return static_cast<int>(std::lround(pixels));
}

// A pixel is a whole number of window units, so every size a form reads,
// in a window of its own or in one another program lends it, converts back
// to the window's own whole pixels.
float twips_per_pixel_x() { return x11::twips_per_pixel_x(); }
float twips_per_pixel_y() { return x11::twips_per_pixel_y(); }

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
