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
        fl_push_clip(x(), y(), w(), h());
        fl_font(labelfont(), labelsize());
        fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
        Fl_Align align = FL_ALIGN_TOP | FL_ALIGN_INSIDE | horizontal | (wrap ? FL_ALIGN_WRAP : 0);
        fl_draw(text.c_str(), x(), y(), w(), h(), align, nullptr, 0);
        fl_pop_clip();
    }
};

LabelWidget* label_widget(const Control& control) { return static_cast<LabelWidget*>(widget_of(control)); }

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

Label::Label() {
    SetTabStop(false);
    SetForeColor(0x80000012u);
}

void Label::SetCaption(const std::string& caption) {
    m_caption = caption;
    refresh_peer();
}

std::string Label::DisplayText() const {
    std::string shown;
    shown.reserve(m_caption.size());
    for (std::size_t i = 0; i < m_caption.size(); ++i) {
        if (m_caption[i] == '&') {
            if (i + 1 < m_caption.size() && m_caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += m_caption[i];
    }
    return shown;
}

void Label::SetWordWrap(bool word_wrap) {
    m_word_wrap = word_wrap;
    refresh_peer();
}

void Label::SetOpaque(bool opaque) {
    m_opaque = opaque;
    refresh_peer();
}

void Label::SetAlignment(Alignment alignment) {
    m_alignment = alignment;
    refresh_peer();
}

ControlPeer* Label::create_peer(int x, int y, int width, int height) {
    m_peer = new LabelWidget(x, y, width, height);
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
