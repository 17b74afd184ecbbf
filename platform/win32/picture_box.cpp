/*
 * Gives a picture box a drawing surface in memory, from which its window is shown. create_peer
 * makes the window first, because the surface takes its size from the inner area, then fills the
 * surface with the background colour and copies the picture on top. The scale properties report
 * that surface's size.
 */
#include "platform/forms/picture_box.h"

#include <algorithm>

#include "platform/forms/colors.h"
#include "platform/forms/picture_box_surface.h"
#include "platform/win32/look.h"
#include "platform/win32/picture_decoder.h"
#include "platform/win32/picture_window.h"

using namespace pelandra::win32;

float PictureBox::ScaleWidth() const {
    // Before create_peer has run there is no surface, and the size is 0.
    return m_surface ? static_cast<float>(m_surface->width) * twips_per_pixel_x() : 0.0f;
}

float PictureBox::ScaleHeight() const {
    return m_surface ? static_cast<float>(m_surface->height) * twips_per_pixel_y() : 0.0f;
}

ControlPeer* PictureBox::create_peer(int x, int y, int width, int height) {
    auto* peer = new PicturePeer(*this, true);
    create_picture_window(*peer, m_border, x, y, width, height);
    m_peer = peer;

    // The box's own surface: its background colour with the picture at the
    // top-left corner, as large as the box's inner area.
    m_surface = std::make_unique<Surface>();
    // The full size stands in when the window could not be made.
    RECT inner{0, 0, width, height};
    if (peer->hwnd != nullptr) GetClientRect(peer->hwnd, &inner);
    // A border can leave no inner area at all; one pixel is the least a usable colour bitmap
    // needs.
    m_surface->width = std::max(1, static_cast<int>(inner.right - inner.left));
    m_surface->height = std::max(1, static_cast<int>(inner.bottom - inner.top));
    HDC screen = GetDC(nullptr);
    m_surface->dc = CreateCompatibleDC(screen);
    // The bitmap is matched to the screen, as a new memory context holds a one-colour bitmap and
    // would give another of that kind.
    m_surface->bitmap = CreateCompatibleBitmap(screen, m_surface->width, m_surface->height);
    ReleaseDC(nullptr, screen);
    if (m_surface->dc != nullptr && m_surface->bitmap != nullptr) {
        m_surface->old_bitmap = SelectObject(m_surface->dc, m_surface->bitmap);
        RECT all{0, 0, m_surface->width, m_surface->height};
        FillRect(m_surface->dc, &all, brush_for(BackColor()));
    }
    DecodedPicture picture;
    if (decode_picture(m_source, BackColor(), false, picture)) {
        if (HBITMAP held = bitmap_from(picture)) {
            m_surface->picture = std::make_unique<pelandra::forms::HeldPicture>(held);
            HDC source = CreateCompatibleDC(m_surface->dc);
            HGDIOBJ previous = SelectObject(source, held);
            // The picture is cropped, not scaled: one of 200 by 50 in a box of 120 by 80 copies
            // 120 by 50 and leaves the background below.
            BitBlt(m_surface->dc, 0, 0, std::min(picture.width, m_surface->width),
                   std::min(picture.height, m_surface->height), source, 0, 0, SRCCOPY);
            // A bitmap can be in only one context at a time, so the held one is freed for later
            // use.
            SelectObject(source, previous);
            DeleteDC(source);
        }
    }
    // The window shares the surface's context, so what is drawn there later is in what it shows.
    peer->shown = m_surface->dc;
    peer->shown_width = m_surface->width;
    peer->shown_height = m_surface->height;
    refresh_peer();
    return m_peer;
}
