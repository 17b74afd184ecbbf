#include "platform/posix/forms/look.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cmath>

#include "platform/forms/colors.h"
#include "platform/posix/x11/display.h"

namespace pelandra::posix::forms {

namespace {

// Window units per pixel from a resolution in dots per inch. The resolution
// is rounded to whole dots first: the server reports its size in whole
// millimetres, which would otherwise give 15.0236 at 96 dots per inch.
float twips_for(int pixels, int millimetres) {
    if (pixels <= 0 || millimetres <= 0) return 15.0f;
    double dpi = std::round(pixels * 25.4 / millimetres);
    if (dpi < 1.0) return 15.0f;
    return static_cast<float>(1440.0 / dpi);
}

}  // namespace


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

float twips_per_pixel_x() {
    ::Display* connection = x11::open_display() ? x11::display() : nullptr;
    if (connection == nullptr) return 15.0f;
    int screen = DefaultScreen(connection);
    return twips_for(DisplayWidth(connection, screen), DisplayWidthMM(connection, screen));
}

float twips_per_pixel_y() {
    ::Display* connection = x11::open_display() ? x11::display() : nullptr;
    if (connection == nullptr) return 15.0f;
    int screen = DefaultScreen(connection);
    return twips_for(DisplayHeight(connection, screen), DisplayHeightMM(connection, screen));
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

}  // namespace pelandra::posix::forms
