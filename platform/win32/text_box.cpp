#include "platform/forms/text_box.h"

#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace {

// An edit box of the system. A locked box is a read-only one: it still takes
// the focus and shows the box's own colours.
struct TextPeer final : ControlPeer {
    explicit TextPeer(TextBox& box) : ControlPeer(box) {}
};

DWORD alignment_style(Alignment alignment) {
    switch (alignment) {
        case Alignment::Center: return ES_CENTER;
        case Alignment::RightJustify: return ES_RIGHT;
        case Alignment::LeftJustify: break;
    }
    return ES_LEFT;
}

// A box of several lines shows a line break only as carriage return and line
// feed; a bare line feed from code becomes one.
std::string to_box_text(const std::string& text, bool multi_line) {
    if (!multi_line) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

std::string TextBox::Text() const {
    HWND window = window_of(*this);
    if (window == nullptr) return m_text;
    int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void TextBox::SetText(const std::string& text) {
    m_text = text;
    if (HWND window = window_of(*this)) SetWindowTextA(window, to_box_text(text, m_multi_line).c_str());
}

ControlPeer* TextBox::create_peer(int x, int y, int width, int height) {
    auto* peer = new TextPeer(*this);
    DWORD style = WS_TABSTOP | alignment_style(m_alignment);
    style |= m_multi_line ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL;
    create_child(*peer, "EDIT", to_box_text(m_text, m_multi_line).c_str(), style, WS_EX_CLIENTEDGE, x, y, width,
                 height);
    m_peer = peer;
    refresh_peer();
    return m_peer;
}

void TextBox::refresh_peer() {
    Control::refresh_peer();
    HWND window = window_of(*this);
    if (window == nullptr) return;
    SendMessageA(window, EM_SETREADONLY, m_locked ? TRUE : FALSE, 0);
    // 0 lifts the limit as far as the system allows.
    SendMessageA(window, EM_LIMITTEXT, static_cast<WPARAM>(m_max_length), 0);
}
