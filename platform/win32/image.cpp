#include "platform/forms/image.h"

#include "platform/win32/picture_decoder.h"
#include "platform/win32/picture_window.h"

using namespace pelandra::win32;

namespace {

// The image's picture in a memory context of its own, released with the peer.
struct ImagePeer final : ControlPeer {
    explicit ImagePeer(Image& image) : ControlPeer(image), window(image, false) {}
    ~ImagePeer() override { release(); }
    // The window that shows the picture is the one the form places.
    void fit_to_dpi() override { window.fit_to_dpi(); }
    void release() {
        window.shown = nullptr;
        if (dc != nullptr) {
            SelectObject(dc, old_bitmap);
            DeleteDC(dc);
        }
        if (bitmap != nullptr) DeleteObject(bitmap);
        dc = nullptr;
        bitmap = nullptr;
    }
    PicturePeer window;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
};

}  // namespace

ControlPeer* Image::create_peer(int x, int y, int width, int height) {
    auto* peer = new ImagePeer(*this);
    create_picture_window(peer->window, false, x, y, width, height);
    peer->hwnd = peer->window.hwnd;
    // The version of the picture for the window's resolution, in its place;
    // chosen anew when the window's resolution changes.
    peer->window.refit = [this, peer] {
        peer->release();
        DecodedPicture picture;
        POINT place{};
        if (decode_picture_for_dpi(m_source, m_larger, layout_dpi_of(*this), BackColor(), picture, place))
            peer->bitmap = bitmap_from(picture);
        if (peer->bitmap == nullptr) return;
        HDC screen = GetDC(nullptr);
        peer->dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        if (peer->dc != nullptr) peer->old_bitmap = SelectObject(peer->dc, peer->bitmap);
        peer->window.shown = peer->dc;
        peer->window.shown_x = place.x;
        peer->window.shown_y = place.y;
        peer->window.shown_width = picture.width;
        peer->window.shown_height = picture.height;
    };
    peer->window.refit();
    m_peer = peer;
    refresh_peer();
    return m_peer;
}
