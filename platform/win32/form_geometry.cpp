// The window's sizes and position in window units: the inner area, the outer
// rectangle with the border and title bar, and moving and sizing it.
#include <algorithm>

#include "platform/forms/form.h"
#include "platform/win32/form_window.h"
#include "platform/win32/look.h"

using namespace pelandra::win32;

namespace {

// The rectangle is in screen coordinates and starts zeroed, so a failed call gives callers
// position and size 0 instead of stray values.
RECT window_rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

// Once loaded, the inner width is measured from the window, without border or title bar; before
// that it comes from m_client_width. At 15 units per pixel, 320 pixels give 4800.
float Form::ScaleWidth() const {
    int pixels = m_client_width;
    if (IsLoaded()) {
        RECT inner{};
        GetClientRect(m_peer->hwnd, &inner);
        pixels = inner.right - inner.left;
    }
    return static_cast<float>(pixels) * twips_per_pixel_x();
}

float Form::ScaleHeight() const {
    int pixels = m_client_height;
    if (IsLoaded()) {
        RECT inner{};
        GetClientRect(m_peer->hwnd, &inner);
        pixels = inner.bottom - inner.top;
    }
    return static_cast<float>(pixels) * twips_per_pixel_y();
}

float Form::Width() const {
    // With no window there is no border to measure, so Width and ScaleWidth agree until the form
    // is loaded.
    if (!IsLoaded()) return static_cast<float>(m_client_width) * twips_per_pixel_x();
    RECT rect = window_rect(m_peer->hwnd);
    return static_cast<float>(rect.right - rect.left) * twips_per_pixel_x();
}

float Form::Height() const {
    if (!IsLoaded()) return static_cast<float>(m_client_height) * twips_per_pixel_y();
    RECT rect = window_rect(m_peer->hwnd);
    return static_cast<float>(rect.bottom - rect.top) * twips_per_pixel_y();
}

float Form::Left() const {
    // A negative stored position reads as 0 here. A loaded window's real position may be negative,
    // for instance on a monitor left of the main one.
    if (!IsLoaded()) return static_cast<float>(std::max(m_left, 0)) * twips_per_pixel_x();
    return static_cast<float>(window_rect(m_peer->hwnd).left) * twips_per_pixel_x();
}

float Form::Top() const {
    if (!IsLoaded()) return static_cast<float>(std::max(m_top, 0)) * twips_per_pixel_y();
    return static_cast<float>(window_rect(m_peer->hwnd).top) * twips_per_pixel_y();
}

void Form::SetWidth(float width) {
    // Zero and negative widths end up as one pixel.
    int pixels = std::max(1, to_pixels_x(width));
    if (!IsLoaded()) {
        // Before loading the number is kept as the inner width; on a loaded window the same call
        // sets the outer width.
        m_client_width = pixels;
        return;
    }
    RECT rect = window_rect(m_peer->hwnd);
    // SetWindowPos takes both sizes at once, so the present height is passed back unchanged.
    // SWP_NOMOVE makes it ignore the two zeros.
    SetWindowPos(m_peer->hwnd, nullptr, 0, 0, pixels, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetHeight(float height) {
    int pixels = std::max(1, to_pixels_y(height));
    if (!IsLoaded()) {
        m_client_height = pixels;
        return;
    }
    RECT rect = window_rect(m_peer->hwnd);
    SetWindowPos(m_peer->hwnd, nullptr, 0, 0, rect.right - rect.left, pixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetLeft(float left) {
    m_left = to_pixels_x(left);
    // Giving one coordinate settles the other too: a top still below zero becomes 0.
    if (m_top < 0) m_top = 0;
    if (!IsLoaded()) return;
    // The other coordinate comes from the window and not from m_top, so a window the user has
    // dragged keeps its height on the screen.
    RECT rect = window_rect(m_peer->hwnd);
    SetWindowPos(m_peer->hwnd, nullptr, m_left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTop(float top) {
    m_top = to_pixels_y(top);
    if (m_left < 0) m_left = 0;
    if (!IsLoaded()) return;
    RECT rect = window_rect(m_peer->hwnd);
    SetWindowPos(m_peer->hwnd, nullptr, rect.left, m_top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
