#include "platform/forms/label.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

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
