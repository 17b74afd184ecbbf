#include "platform/forms/control.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

void Control::SetFont(const FontSpec& font) {
    m_font = font;
    refresh_peer();
}

void Control::SetFontBold(bool bold) {
    m_font.Bold = bold;
    refresh_peer();
}

void Control::SetForeColor(COLORREF color) {
    m_fore_color = color;
    refresh_peer();
}

void Control::SetBackColor(COLORREF color) {
    m_back_color = color;
    refresh_peer();
}

void Control::SetVisible(bool visible) {
    m_visible = visible;
    refresh_peer();
}

void Control::SetEnabled(bool enabled) {
    m_enabled = enabled;
    refresh_peer();
}
