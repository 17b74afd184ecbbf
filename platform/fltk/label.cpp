/*
 * Shows a label's text in a widget that uses no events. create_peer() places the widget at the
 * window's scale, and refresh_peer() copies the text, wrapping, opacity and alignment into its
 * public fields, which draw() then reads.
 */
#include "platform/forms/label.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include "platform/fltk/look.h"
#include "platform/fltk/peer.h"

namespace pelandra::fltk {
namespace {

// Draws its text itself, word-wrapped and taken literally: the toolkit's own
// labels read "@" as the start of a symbol and "&" as a shortcut mark.
class LabelWidget final : public Fl_Widget, public ControlPeer {
public:
    LabelWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}

    Fl_Widget* widget() override { return this; }
    // Returning 0 leaves a mouse press unused, so FormWindow::handle() can pass a press on a label
    // to Form_MouseDown.
    int handle(int) override { return 0; }

    std::string text;
    bool opaque = true;
    bool wrap = true;
    Fl_Align horizontal = FL_ALIGN_LEFT;

protected:
    void draw() override {
        if (opaque) {
            fl_color(color());
            fl_rectf(x(), y(), w(), h());
        }
        // Text too long for the box is cut at its edges instead of running over its neighbours.
        fl_push_clip(x(), y(), w(), h());
        fl_font(labelfont(), labelsize());
        fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
        // FL_ALIGN_CENTER is 0, so a centred label carries neither the left nor the right bit,
        // while FL_ALIGN_TOP still holds its text to the top edge.
        Fl_Align align = FL_ALIGN_TOP | FL_ALIGN_INSIDE | horizontal | (wrap ? FL_ALIGN_WRAP : 0);
        fl_draw(text.c_str(), x(), y(), w(), h(), align, nullptr, 0);
        fl_pop_clip();
    }
};

LabelWidget* label_widget(const Control& control) { return static_cast<LabelWidget*>(widget_of(control)); }

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

ControlPeer* Label::create_peer(int x, int y, int width, int height) {
    const WindowRect at = to_window_rect(x, y, width, height);
    m_peer = new LabelWidget(at.x, at.y, at.w, at.h);
    refresh_peer();
    return m_peer;
}

void Label::refresh_peer() {
    Control::refresh_peer();
    LabelWidget* widget = label_widget(*this);
    if (widget == nullptr) return;
    widget->text = DisplayText();
    widget->opaque = m_opaque;
    widget->wrap = m_word_wrap;
    widget->horizontal = m_alignment == Alignment::Center         ? FL_ALIGN_CENTER
                         : m_alignment == Alignment::RightJustify ? FL_ALIGN_RIGHT
                                                                  : FL_ALIGN_LEFT;
}
