#include "platform/fltk/bevels.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <string>

#include "platform/fltk/look.h"

namespace pelandra::fltk {
namespace {

// The toolkit's rings, outermost first, as grey-ramp letters: for the raised
// and sunken kinds each group of four is bottom, right, top, left
// (fl_frame2); for the engraved kind top, left, bottom, right (fl_frame).
constexpr const char* kUpRings = "AAWWMMTT";
constexpr const char* kDownRings = "WWMMPPAA";
constexpr const char* kEngravedRings = "HHWWWWHH";
constexpr int kRings = 2;

// Each group of four repeated once for every pixel of a ring's width.
std::string widened(const char* rings, int width) {
    std::string out;
    for (const char* group = rings; *group != '\0'; group += 4) {
        for (int i = 0; i < width; ++i) out.append(group, 4);
    }
    return out;
}

void fill_inside(int x, int y, int w, int h, Fl_Color c) {
    const int border = kRings * line_width();
    fl_color(Fl::draw_box_active() ? c : fl_inactive(c));
    fl_rectf(x + border, y + border, w - 2 * border, h - 2 * border);
}

void wide_up_frame(int x, int y, int w, int h, Fl_Color) {
    fl_frame2(widened(kUpRings, line_width()).c_str(), x, y, w, h);
}
void wide_down_frame(int x, int y, int w, int h, Fl_Color) {
    fl_frame2(widened(kDownRings, line_width()).c_str(), x, y, w, h);
}
void wide_up_box(int x, int y, int w, int h, Fl_Color c) {
    wide_up_frame(x, y, w, h, c);
    fill_inside(x, y, w, h, c);
}
void wide_down_box(int x, int y, int w, int h, Fl_Color c) {
    wide_down_frame(x, y, w, h, c);
    fill_inside(x, y, w, h, c);
}
void wide_engraved_frame(int x, int y, int w, int h, Fl_Color) {
    fl_frame(widened(kEngravedRings, line_width()).c_str(), x, y, w, h);
}

// The wide kinds take free box types in pairs, raised then sunken, so that
// the toolkit's own rule for a pressed button's box (the raised type's odd
// neighbour) finds the sunken one.
constexpr int kFirstFree = FL_FREE_BOXTYPE + (FL_FREE_BOXTYPE % 2);
constexpr Fl_Boxtype kWideUpBox = static_cast<Fl_Boxtype>(kFirstFree);
constexpr Fl_Boxtype kWideDownBox = static_cast<Fl_Boxtype>(kFirstFree + 1);
constexpr Fl_Boxtype kWideUpFrame = static_cast<Fl_Boxtype>(kFirstFree + 2);
constexpr Fl_Boxtype kWideDownFrame = static_cast<Fl_Boxtype>(kFirstFree + 3);
constexpr Fl_Boxtype kWideEngravedFrame = static_cast<Fl_Boxtype>(kFirstFree + 4);

// True, once the wide kinds are known to the toolkit, when rings are wider
// than a pixel.
bool wide() {
    static const bool registered = [] {
        const int width = line_width();
        if (width <= 1) return false;
        const auto border = static_cast<uchar>(kRings * width);
        Fl::set_boxtype(kWideUpBox, wide_up_box, border, border, 2 * border, 2 * border);
        Fl::set_boxtype(kWideDownBox, wide_down_box, border, border, 2 * border, 2 * border);
        Fl::set_boxtype(kWideUpFrame, wide_up_frame, border, border, 2 * border, 2 * border);
        Fl::set_boxtype(kWideDownFrame, wide_down_frame, border, border, 2 * border, 2 * border);
        Fl::set_boxtype(kWideEngravedFrame, wide_engraved_frame, border, border, 2 * border, 2 * border);
        return true;
    }();
    return registered;
}

}  // namespace

Fl_Boxtype up_box() { return wide() ? kWideUpBox : FL_UP_BOX; }
Fl_Boxtype down_box() { return wide() ? kWideDownBox : FL_DOWN_BOX; }
Fl_Boxtype down_frame() { return wide() ? kWideDownFrame : FL_DOWN_FRAME; }
Fl_Boxtype engraved_frame() { return wide() ? kWideEngravedFrame : FL_ENGRAVED_FRAME; }

}  // namespace pelandra::fltk
