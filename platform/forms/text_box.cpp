#include "platform/forms/text_box.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

TextBox::TextBox() {
    SetBackColor(0x80000005u);
    SetForeColor(0x80000008u);
}

void TextBox::SetLocked(bool locked) {
    m_locked = locked;
    refresh_peer();
}

void TextBox::SetMaxLength(std::int32_t max_length) {
    m_max_length = max_length < 0 ? 0 : max_length;
    refresh_peer();
}

void TextBox::SetAlignment(Alignment alignment) {
    m_alignment = alignment;
    refresh_peer();
}
