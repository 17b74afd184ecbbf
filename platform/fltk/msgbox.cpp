/*
 * Shows a modal message with an OK button and waits until it is closed. MsgBox() measures the
 * prompt, derives the window's size from it, and runs the toolkit's events until close_box() hides
 * the window. The result is vbOK in every case; the buttons argument decides only whether the
 * warning sign appears.
 */
#include "platform/forms/msgbox.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/forms/app.h"
#include "platform/fltk/bevels.h"
#include "platform/fltk/look.h"
#include "platform/x11/windowing.h"

namespace pelandra::fltk {
namespace {

// The warning sign: a yellow triangle with an exclamation mark.
class WarningSign final : public Fl_Widget {
public:
    WarningSign(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

protected:
    void draw() override {
        fl_color(fl_rgb_color(255, 204, 0));
        fl_polygon(x() + w() / 2, y(), x() + w() - 1, y() + h() - 1, x(), y() + h() - 1);
        fl_color(FL_BLACK);
        fl_loop(x() + w() / 2, y(), x() + w() - 1, y() + h() - 1, x(), y() + h() - 1);
        fl_font(FL_HELVETICA_BOLD, h() * 2 / 3);
        fl_draw("!", x(), y() + h() / 4, w(), h() * 3 / 4, FL_ALIGN_CENTER, nullptr, 0);
    }
};

// Both the OK button and the box's own close request end the wait.
void close_box(Fl_Widget* widget, void*) {
    // A top-level window has no enclosing window(), so the box stands for itself when it is the
    // sender and is looked up when the button is.
    Fl_Window* box = widget->as_window() != nullptr ? widget->as_window() : widget->window();
    if (box != nullptr) box->hide();
}

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

int MsgBox(const std::string& prompt, int buttons) {
    // Without a display the message is not shown and the caller goes on as if OK had been pressed.
    if (!pelandra::x11::open_display()) return vbOK;
    // A full-screen session holds the keyboard and pointer; the box must
    // have them while it waits.
    pelandra::x11::InputLoan loan;
    const bool warning = (buttons & 0x70) == vbExclamation;
    // Laid out like the dialogs, in pixels at 96 dots per inch that grow with
    // the desktop's resolution.
    const int margin = to_window_pixels(12), icon = to_window_pixels(32), button_w = to_window_pixels(75),
              button_h = to_window_pixels(23), widest = to_window_pixels(420);
    FontSpec font;
    // fl_measure() works with the current font, so the label's font must be set first.
    fl_font(to_fl_font(font), to_fl_size(font));
    int text_w = 0, text_h = 0;
    // A width of 0 measures without wrapping; a prompt wider than the limit is measured again,
    // wrapped at that limit.
    fl_measure(prompt.c_str(), text_w, text_h, 0);
    if (text_w > widest) {
        text_w = widest;
        text_h = 0;
        fl_measure(prompt.c_str(), text_w, text_h, 0);
    }
    text_w = std::max(text_w, 1);
    const int text_x = margin + (warning ? icon + margin : 0);
    // With the sign and a text of 200 by 14 at 96 dots per inch, text_x is 12 + 32 + 12 = 56, the
    // width 268 and the height 12 + 32 + 12 + 23 + 12 = 91.
    const int width = std::max(text_x + text_w + margin, button_w + 2 * margin);
    const int body_h = std::max(text_h, warning ? icon : 0);
    const int height = margin + body_h + margin + button_h + margin;

    // Widgets created from here to box.end() become the box's children and are deleted with it on
    // return.
    Fl_Window box(width, height);
    box.copy_label(App.Title().c_str());
    box.set_modal();
    box.callback(close_box);
    if (warning) new WarningSign(margin, margin, icon);
    auto* text = new Fl_Box(text_x, margin + (body_h - text_h) / 2, text_w, text_h);
    text->copy_label(literal_label(prompt).c_str());
    text->labelfont(to_fl_font(font));
    text->labelsize(to_fl_size(font));
    text->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_TOP);
    auto* ok = new Fl_Return_Button((width - button_w) / 2, height - margin - button_h, button_w, button_h, "OK");
    ok->box(up_box());
    ok->labelsize(to_window_pixels(FL_NORMAL_SIZE));
    ok->callback(close_box);
    box.end();
    box.size_range(width, height, width, height);
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_work_area(sx, sy, sw, sh, 0);
    box.position(sx + (sw - width) / 2, sy + (sh - height) / 2);
    pelandra::x11::show_window(&box, true);
    ok->take_focus();
    while (box.shown()) Fl::wait();
    return vbOK;
}
