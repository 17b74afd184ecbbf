#include "platform/forms/control.h"

#include "platform/forms/colors.h"
#include "platform/win32/look.h"
#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace pelandra::win32 {

BuildTarget& build_target() {
    static BuildTarget target;
    return target;
}

HWND create_child(ControlPeer& peer, const char* window_class, const char* text, DWORD style, DWORD ex_style, int x,
                  int y, int width, int height) {
    BuildTarget& target = build_target();
    // Each control has an identifier of its own within its window, by which
    // the dialog keys name the button they click.
    auto identifier = reinterpret_cast<HMENU>(static_cast<INT_PTR>(target.next_identifier++));
    peer.designed = RECT{x, y, x + width, y + height};
    RECT place = at_layout_dpi(peer.owner, peer.designed);
    peer.hwnd =
        CreateWindowExA(ex_style, window_class, text, WS_CHILD | style, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, target.parent, identifier, GetModuleHandleA(nullptr), nullptr);
    if (peer.hwnd != nullptr)
        SendMessageA(peer.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_for(peer.owner.Font(), dpi_of(peer.owner))),
                     FALSE);
    return peer.hwnd;
}

}  // namespace pelandra::win32

HBRUSH ControlPeer::colours(HDC dc) {
    SetTextColor(dc, ResolveColor(owner.ForeColor()));
    SetBkColor(dc, ResolveColor(owner.BackColor()));
    return brush_for(owner.BackColor());
}

// The child window belongs to the form, which destroys it with its own.
Control::~Control() = default;

void Control::SetFocus() {
    HWND window = window_of(*this);
    if (window == nullptr || !can_take_focus()) return;
    ::SetFocus(window);
}

float Control::TextWidth(const std::string& text, float points) const {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return 0.0f;
    FontSpec font = m_font;
    font.Size = points;
    // The font a control of this design font is given at its window's
    // resolution, measured in that resolution's window units.
    const int dpi = dpi_of(*this);
    HGDIOBJ previous = SelectObject(screen, font_for(font, dpi));
    SIZE extent{};
    GetTextExtentPoint32A(screen, text.data(), static_cast<int>(text.size()), &extent);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return static_cast<float>(extent.cx) * 1440.0f / static_cast<float>(dpi);
}

void Control::refresh_peer() {
    HWND window = window_of(*this);
    if (window == nullptr) return;
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_for(m_font, dpi_of(*this))), FALSE);
    ShowWindow(window, m_visible ? SW_SHOWNA : SW_HIDE);
    EnableWindow(window, m_enabled ? TRUE : FALSE);
    InvalidateRect(window, nullptr, TRUE);
}
