/*
 * Puts a label's caption, alignment and wrapping onto a system static control. label_style serves
 * both the creation and each refresh, so the two cannot drift apart. The colours are given when
 * the control asks its parent for them, through LabelPeer.
 */
#include "platform/forms/label.h"

#include "platform/forms/colors.h"
#include "platform/win32/look.h"
#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace {

// A static text of the system: it word-wraps, and shows "&" as the access
// key's underline. A label that is not opaque shows the window's colour.
struct LabelPeer final : ControlPeer {
    LabelPeer(Label& label, COLORREF window_background) : ControlPeer(label), background(window_background) {}
    HBRUSH colours(HDC dc) override {
        const Label& label = static_cast<const Label&>(owner);
        if (label.Opaque()) return ControlPeer::colours(dc);
        SetTextColor(dc, ResolveColor(owner.ForeColor()));
        SetBkMode(dc, TRANSPARENT);
        // The brush fills the area behind the text with the window's colour as it was when the
        // label was made.
        return brush_for(background);
    }
    COLORREF background;
};

DWORD label_style(const Label& label) {
    switch (label.GetAlignment()) {
        case Alignment::Center: return SS_CENTER;
        case Alignment::RightJustify: return SS_RIGHT;
        case Alignment::LeftJustify: break;
    }
    // The centred and right-aligned styles always wrap, so WordWrap counts only for left-aligned
    // text.
    return label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

}  // namespace

ControlPeer* Label::create_peer(int x, int y, int width, int height) {
    auto* peer = new LabelPeer(*this, build_target().background);
    create_child(*peer, "STATIC", m_caption.c_str(), label_style(*this), 0, x, y, width, height);
    m_peer = peer;
    refresh_peer();
    return m_peer;
}

void Label::refresh_peer() {
    HWND window = window_of(*this);
    if (window == nullptr) return;
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    // The static types are numbers, not flags, so the old one must be cleared first: SS_CENTER (1)
    // combined with SS_RIGHT (2) would give 3, which is SS_ICON.
    style = (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | static_cast<LONG_PTR>(label_style(*this));
    SetWindowLongPtrA(window, GWL_STYLE, style);
    SetWindowTextA(window, m_caption.c_str());
    Control::refresh_peer();
}
