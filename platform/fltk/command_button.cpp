/*
 * Puts a command button on screen as an FLTK button and brings its clicks back. A click, the space
 * bar and Enter all end in the widget's callback, which calls PerformClick on the CommandButton
 * handed over as callback data. refresh_peer carries the caption and the common look to the
 * widget.
 */
#include "platform/forms/command_button.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include "platform/fltk/bevels.h"
#include "platform/fltk/look.h"
#include "platform/fltk/peer.h"

namespace pelandra::fltk {
namespace {

// Enter on a focused button clicks it, as the space bar does.
class ButtonWidget final : public Fl_Button, public ControlPeer {
public:
    ButtonWidget(int x, int y, int w, int h) : Fl_Button(x, y, w, h) { box(up_box()); }

    Fl_Widget* widget() override { return this; }
    std::string label_text;

    int handle(int event) override {
        if (event == FL_KEYBOARD && Fl::focus() == this &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
            !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
            do_callback();
            return 1;
        }
        return Fl_Button::handle(event);
    }
};

void clicked(Fl_Widget*, void* data) { static_cast<CommandButton*>(data)->PerformClick(); }

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

ControlPeer* CommandButton::create_peer(int x, int y, int width, int height) {
    const WindowRect at = to_window_rect(x, y, width, height);
    auto* widget = new ButtonWidget(at.x, at.y, at.w, at.h);
    widget->callback(clicked, this);
    // refresh_peer looks the widget up from the control, so the peer is stored first.
    m_peer = widget;
    refresh_peer();
    return m_peer;
}

void CommandButton::refresh_peer() {
    Control::refresh_peer();
    if (auto* widget = static_cast<ButtonWidget*>(widget_of(*this))) {
        // label() keeps only the pointer, so the text is stored in the widget itself.
        widget->label_text = literal_label(m_caption);
        widget->label(widget->label_text.c_str());
    }
}
