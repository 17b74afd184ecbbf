#include "platform/forms/control.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include "platform/fltk/look.h"
#include "platform/fltk/peer.h"

using pelandra::fltk::display_available;
using pelandra::fltk::to_fl_color;
using pelandra::fltk::to_fl_font;
using pelandra::fltk::to_fl_size;
using pelandra::fltk::twips_per_pixel_x;

// The widget belongs to the window, which releases it with its own.
Control::~Control() = default;

void Control::SetFocus() {
    Fl_Widget* widget = pelandra::fltk::widget_of(*this);
    if (widget == nullptr || !can_take_focus()) return;
    widget->take_focus();
}

float Control::TextWidth(const std::string& text, float points) const {
    if (!display_available()) return 0.0f;
    FontSpec font = m_font;
    font.Size = points;
    // The face and pixel size a widget of this font would draw with; each
    // widget sets its own before it draws, so this leaves none changed.
    fl_font(to_fl_font(font), to_fl_size(font));
    return static_cast<float>(fl_width(text.c_str(), static_cast<int>(text.size()))) * twips_per_pixel_x();
}

void Control::refresh_peer() {
    Fl_Widget* widget = pelandra::fltk::widget_of(*this);
    if (widget == nullptr) return;
    widget->labelfont(to_fl_font(m_font));
    widget->labelsize(to_fl_size(m_font));
    widget->labelcolor(to_fl_color(m_fore_color));
    widget->color(to_fl_color(m_back_color));
    if (m_visible) {
        widget->show();
    } else {
        widget->hide();
    }
    if (m_enabled) {
        widget->activate();
    } else {
        widget->deactivate();
    }
    // The font and colour setters do not mark the widget for drawing, so a change to them alone
    // would stay unseen without this.
    widget->redraw();
}
