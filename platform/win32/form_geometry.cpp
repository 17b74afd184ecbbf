// The window's sizes and position in window units: the inner area, the outer
// rectangle with the border and title bar, and moving and sizing it.
#include <algorithm>
#include <cmath>

#include "platform/forms/form.h"
#include "platform/win32/form_window.h"
#include "platform/win32/look.h"
#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace {

RECT window_rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Window units per pixel of a loaded window: its own resolution's.
float units(const FormPeer& peer) { return peer.twips_per_pixel(); }
int to_pixels(const FormPeer& peer, float twips) { return static_cast<int>(std::lround(twips / units(peer))); }

// Window units per pixel of the inner size kept while the window is not
// loaded: a window with a border keeps it in the design's pixels, 15 units
// each; a borderless one in the screen's.
float design_units_x(BorderStyle border) { return border == BorderStyle::Borderless ? twips_per_pixel_x() : 15.0f; }
float design_units_y(BorderStyle border) { return border == BorderStyle::Borderless ? twips_per_pixel_y() : 15.0f; }

}  // namespace

namespace pelandra::win32 {

// The new resolution is stored first because each control's fit_to_dpi reads it back through its
// parent form to choose its font; in the other order the letters would keep their old size.
void follow_dpi_change(FormPeer& form, int dpi, const RECT& suggested) {
    form.dpi = dpi;
    for (auto& control : form.controls) control->fit_to_dpi();
    // The suggested rectangle is already an outer one in pixels, so it is applied without adding a
    // border.
    SetWindowPos(form.hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Without RDW_UPDATENOW this only marks the window and its children for repainting; the
    // drawing comes with later paint messages.
    RedrawWindow(form.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace pelandra::win32

// Before the load the answer comes from the stored inner size: 200 pixels of a bordered window
// give 200 * 15 = 3000 units.
float Form::ScaleWidth() const {
    if (!IsLoaded()) return static_cast<float>(m_client_width) * design_units_x(m_border_style);
    RECT inner{};
    GetClientRect(m_peer->hwnd, &inner);
    return static_cast<float>(inner.right - inner.left) * units(*m_peer);
}

float Form::ScaleHeight() const {
    if (!IsLoaded()) return static_cast<float>(m_client_height) * design_units_y(m_border_style);
    RECT inner{};
    GetClientRect(m_peer->hwnd, &inner);
    return static_cast<float>(inner.bottom - inner.top) * units(*m_peer);
}

// Once loaded this is the outer width, border included; before that no window exists to measure,
// so the inner width stands in for it.
float Form::Width() const {
    if (!IsLoaded()) return static_cast<float>(m_client_width) * design_units_x(m_border_style);
    RECT rect = window_rect(m_peer->hwnd);
    return static_cast<float>(rect.right - rect.left) * units(*m_peer);
}

float Form::Height() const {
    if (!IsLoaded()) return static_cast<float>(m_client_height) * design_units_y(m_border_style);
    RECT rect = window_rect(m_peer->hwnd);
    return static_cast<float>(rect.bottom - rect.top) * units(*m_peer);
}

// A negative stored position means that none was chosen, and reads as 0 until the window exists.
float Form::Left() const {
    if (!IsLoaded()) return static_cast<float>(std::max(m_left, 0)) * twips_per_pixel_x();
    return static_cast<float>(window_rect(m_peer->hwnd).left) * units(*m_peer);
}

float Form::Top() const {
    if (!IsLoaded()) return static_cast<float>(std::max(m_top, 0)) * twips_per_pixel_y();
    return static_cast<float>(window_rect(m_peer->hwnd).top) * units(*m_peer);
}

// Before the load the width is kept as the inner size that create_window adds the border to;
// afterwards it sets the outer width. Either way at least one pixel remains.
void Form::SetWidth(float width) {
    if (!IsLoaded()) {
        m_client_width = std::max(1, static_cast<int>(std::lround(width / design_units_x(m_border_style))));
        return;
    }
    int pixels = std::max(1, to_pixels(*m_peer, width));
    RECT rect = window_rect(m_peer->hwnd);
    // SWP_NOMOVE makes the system ignore the two zeros, and the current outer height is passed
    // back unchanged.
    SetWindowPos(m_peer->hwnd, nullptr, 0, 0, pixels, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetHeight(float height) {
    if (!IsLoaded()) {
        m_client_height = std::max(1, static_cast<int>(std::lround(height / design_units_y(m_border_style))));
        return;
    }
    int pixels = std::max(1, to_pixels(*m_peer, height));
    RECT rect = window_rect(m_peer->hwnd);
    SetWindowPos(m_peer->hwnd, nullptr, 0, 0, rect.right - rect.left, pixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetLeft(float left) {
    m_left = IsLoaded() ? to_pixels(*m_peer, left) : to_pixels_x(left);
    // create_window uses a stored position only when both coordinates are non-negative, so a left
    // chosen alone needs a top of 0 to take effect.
    if (m_top < 0) m_top = 0;
    if (!IsLoaded()) return;
    RECT rect = window_rect(m_peer->hwnd);
    // The top comes from the live window, not from m_top, so a window moved since then keeps its
    // vertical place.
    SetWindowPos(m_peer->hwnd, nullptr, m_left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTop(float top) {
    m_top = IsLoaded() ? to_pixels(*m_peer, top) : to_pixels_y(top);
    // The same pairing as in SetLeft: a top chosen alone brings a left of 0 with it.
    if (m_left < 0) m_left = 0;
    if (!IsLoaded()) return;
    RECT rect = window_rect(m_peer->hwnd);
    SetWindowPos(m_peer->hwnd, nullptr, rect.left, m_top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
