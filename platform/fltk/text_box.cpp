/*
 * Puts a text box on an FLTK input, single-line or multi-line, and carries text and look between
 * the two. Text set before the widget exists waits in m_text; create_peer hands it over, and from
 * then on Text reads the widget. Line breaks are converted on each crossing. refresh_peer copies
 * the properties and may run with no widget at all.
 */
#include "platform/forms/text_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/fl_draw.H>

#include <climits>

#include "platform/fltk/bevels.h"
#include "platform/fltk/look.h"
#include "platform/fltk/peer.h"

namespace pelandra::fltk {
namespace {

// The box's widget. A centred box draws its text in the middle of the box
// as long as it fits; a longer text scrolls as in any other box.
template <typename Base>
class TextWidget final : public Base, public ControlPeer {
public:
    TextWidget(int x, int y, int w, int h) : Base(x, y, w, h) {
        Base::box(down_box());
        // Tab moves to the next control instead of typing a tab into a multi-line box.
        Base::tab_nav(1);
        Base::when(FL_WHEN_CHANGED);
    }

    Fl_Widget* widget() override { return this; }
    bool centred = false;

protected:
    void draw() override {
        if (!centred || Base::input_type() == FL_MULTILINE_INPUT) {
            Base::draw();
            return;
        }
        Fl_Boxtype b = Base::box();
        // The frame is painted only on a full redraw; for smaller damage drawtext repaints just
        // the text area.
        if (Base::damage() & FL_DAMAGE_ALL) Base::draw_box(b, Base::color());
        int inner_x = Base::x() + Fl::box_dx(b);
        int inner_w = Base::w() - Fl::box_dw(b);
        // fl_width measures in the current font, so the font must be set first.
        fl_font(Base::textfont(), Base::textsize());
        int text_w = static_cast<int>(fl_width(Base::value())) + 4;
        // With 100 pixels inside and a text_w of 40 the text starts 30 pixels in; at 120 the shift
        // is 0 and the text starts at the left edge.
        int shift = text_w < inner_w ? (inner_w - text_w) / 2 : 0;
        Base::drawtext(inner_x + shift, Base::y() + Fl::box_dy(b), inner_w - shift, Base::h() - Fl::box_dh(b));
    }
};

using SingleLineWidget = TextWidget<Fl_Input>;
using MultiLineWidget = TextWidget<Fl_Multiline_Input>;

// The cast holds because create_peer makes only widgets derived from Fl_Input. Null stays null.
Fl_Input* input_of(const Control& control) { return static_cast<Fl_Input*>(widget_of(control)); }

// The program sees line breaks as carriage return and line feed; the widget
// keeps bare line feeds.
std::string to_widget_text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a carriage return right before a line feed is dropped; a lone one is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string from_widget_text(const char* value, bool multi_line) {
    std::string text = value != nullptr ? value : "";
    if (!multi_line) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        // "a\nb" comes back as "a\r\nb". A single-line text has already been returned unchanged.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

std::string TextBox::Text() const {
    // The widget's text comes first, since the user may have typed since the last SetText.
    if (Fl_Input* input = input_of(*this)) return from_widget_text(input->value(), m_multi_line);
    return m_text;
}

void TextBox::SetText(const std::string& text) {
    m_text = text;
    if (Fl_Input* input = input_of(*this)) {
        input->value(to_widget_text(text).c_str());
        input->redraw();
    }
}

ControlPeer* TextBox::create_peer(int x, int y, int width, int height) {
    const WindowRect at = to_window_rect(x, y, width, height);
    if (m_multi_line) {
        auto* widget = new MultiLineWidget(at.x, at.y, at.w, at.h);
        widget->wrap(1);
        m_peer = widget;
    } else {
        m_peer = new SingleLineWidget(at.x, at.y, at.w, at.h);
    }
    // input_of goes through m_peer, so this must follow the assignments above.
    input_of(*this)->value(to_widget_text(m_text).c_str());
    refresh_peer();
    return m_peer;
}

void TextBox::refresh_peer() {
    Control::refresh_peer();
    Fl_Input* input = input_of(*this);
    if (input == nullptr) return;
    input->textfont(to_fl_font(Font()));
    input->textsize(to_fl_size(Font()));
    input->textcolor(to_fl_color(ForeColor()));
    input->readonly(m_locked ? 1 : 0);
    // A maximum length of 0 or less means no limit.
    input->maximum_size(m_max_length > 0 ? m_max_length : INT_MAX);
    if (m_multi_line) {
        // The two widget classes are unrelated beyond their FLTK bases, so m_multi_line must still
        // have the value by which create_peer chose the class.
        static_cast<MultiLineWidget*>(input)->centred = false;
    } else {
        static_cast<SingleLineWidget*>(input)->centred = m_alignment == Alignment::Center;
    }
}
