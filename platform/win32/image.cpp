/*
 * Shows a picture that is decoded once, when the control's window is made. The bitmap is selected
 * into a memory context, and that context and the picture's size are handed to an inner
 * PicturePeer, which has the actual window. When decoding fails the window is still made, with no
 * context to show.
 */
#include "platform/forms/image.h"

#include "platform/win32/picture_decoder.h"
#include "platform/win32/picture_window.h"

using namespace pelandra::win32;

namespace {

// The image's picture in a memory context of its own, released with the peer.
struct ImagePeer final : ControlPeer {
    explicit ImagePeer(Image& image) : ControlPeer(image), window(image, false) {}
    ~ImagePeer() override {
        if (dc != nullptr) {
            // A bitmap cannot be deleted while a context holds it, so the old one goes back first.
            SelectObject(dc, old_bitmap);
            DeleteDC(dc);
        }
        if (bitmap != nullptr) DeleteObject(bitmap);
    }
    PicturePeer window;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
};

}  // namespace

ControlPeer* Image::create_peer(int x, int y, int width, int height) {
    auto* peer = new ImagePeer(*this);
    DecodedPicture picture;
    if (decode_picture(m_source, BackColor(), false, picture)) peer->bitmap = bitmap_from(picture);
    if (peer->bitmap != nullptr) {
        HDC screen = GetDC(nullptr);
        peer->dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        if (peer->dc != nullptr) peer->old_bitmap = SelectObject(peer->dc, peer->bitmap);
        // The inner peer gets the handle only; ImagePeer's destructor deletes the context.
        peer->window.shown = peer->dc;
        peer->window.shown_width = picture.width;
        peer->window.shown_height = picture.height;
    }
    create_picture_window(peer->window, false, x, y, width, height);
    // Both peers carry the same window, so window_of finds it through the control's own peer.
    peer->hwnd = peer->window.hwnd;
    m_peer = peer;
    refresh_peer();
    return m_peer;
}
