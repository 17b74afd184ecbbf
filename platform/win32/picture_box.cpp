/*
 * Gives a picture box its window and the off-screen surface that the window shows. create_peer
 * makes the window, then hands the peer a refit callback that builds the surface from the
 * background and the picture; it runs once here and again from the peer's fit_to_dpi. The peer
 * only borrows the surface's device context, while m_surface holds the surface itself. ScaleWidth
 * and ScaleHeight read that same surface, so they give 0 until the first refit.
 */
#include "platform/forms/picture_box.h"

#include <algorithm>

#include "platform/forms/colors.h"
#include "platform/forms/picture_box_surface.h"
#include "platform/win32/look.h"
#include "platform/win32/picture_decoder.h"
#include "platform/win32/peer.h"
#include "platform/win32/picture_window.h"

using namespace pelandra::win32;

// In twips, 1440 to the inch: 300 pixels at 144 dpi give 3000.
float PictureBox::ScaleWidth() const {
    return m_surface ? static_cast<float>(m_surface->width) * 1440.0f / static_cast<float>(dpi_of(*this)) : 0.0f;
}

float PictureBox::ScaleHeight() const {
    return m_surface ? static_cast<float>(m_surface->height) * 1440.0f / static_cast<float>(dpi_of(*this)) : 0.0f;
}

ControlPeer* PictureBox::create_peer(int x, int y, int width, int height) {
    auto* peer = new PicturePeer(*this, true);
    create_picture_window(*peer, m_border, x, y, width, height);
    m_peer = peer;

    // The box's own surface: its background colour with the picture, the
    // version for the window's resolution, in its place, as large as the
    // box's inner area. It is made anew when the window's resolution changes.
    peer->refit = [this, peer] {
        // The peer's borrowed handle goes first, before the surface it came from is replaced.
        peer->shown = nullptr;
        m_surface = std::make_unique<Surface>();
        const RECT& designed = peer->designed;
        RECT inner = at_layout_dpi(*this, RECT{0, 0, designed.right - designed.left, designed.bottom - designed.top});
        // The real inner area leaves out the border; the scaled design size serves only when there
        // is no window.
        if (peer->hwnd != nullptr) GetClientRect(peer->hwnd, &inner);
        m_surface->width = std::max(1, static_cast<int>(inner.right - inner.left));
        m_surface->height = std::max(1, static_cast<int>(inner.bottom - inner.top));
        HDC screen = GetDC(nullptr);
        m_surface->dc = CreateCompatibleDC(screen);
        // Made from the screen's context: a new memory context holds a monochrome bitmap, and so
        // would its compatible ones.
        m_surface->bitmap = CreateCompatibleBitmap(screen, m_surface->width, m_surface->height);
        ReleaseDC(nullptr, screen);
        if (m_surface->dc != nullptr && m_surface->bitmap != nullptr) {
            m_surface->old_bitmap = SelectObject(m_surface->dc, m_surface->bitmap);
            RECT all{0, 0, m_surface->width, m_surface->height};
            FillRect(m_surface->dc, &all, brush_for(BackColor()));
        }
        DecodedPicture picture;
        POINT place{};
        // A picture 100 wide without a larger version has a place of 125 at 120 dpi, so place.x is
        // 12.
        if (decode_picture_for_dpi(m_source, m_larger, layout_dpi_of(*this), BackColor(), picture, place)) {
            if (HBITMAP held = bitmap_from(picture)) {
                m_surface->picture = std::make_unique<pelandra::forms::HeldPicture>(held);
                HDC source = CreateCompatibleDC(m_surface->dc);
                HGDIOBJ previous = SelectObject(source, held);
                BitBlt(m_surface->dc, place.x, place.y, std::min<int>(picture.width, m_surface->width - place.x),
                       std::min<int>(picture.height, m_surface->height - place.y), source, 0, 0, SRCCOPY);
                SelectObject(source, previous);
                DeleteDC(source);
            }
        }
        peer->shown = m_surface->dc;
        peer->shown_width = m_surface->width;
        peer->shown_height = m_surface->height;
    };
    peer->refit();
    refresh_peer();
    return m_peer;
}
