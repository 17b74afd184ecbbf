#include "platform/forms/image.h"

#include <algorithm>

#include "platform/fltk/look.h"
#include "platform/fltk/picture_decoder.h"
#include "platform/fltk/picture_widget.h"

using namespace pelandra::fltk;

ControlPeer* Image::create_peer(int x, int y, int width, int height) {
    const WindowRect at = to_window_rect(x, y, width, height);
    auto* widget = new PictureWidget(at.x, at.y, at.w, at.h, false);
    DecodedPicture picture;
    if (decode_picture(picture_for_scale(m_source, m_larger, design_scale()), BackColor(), picture)) {
        // A picture drawn for the window's scale fills the image but for what
        // rounding leaves over, which is shared out on both sides.
        if (m_larger.any())
            widget->place_pixels(std::max(0, (at.w - picture.width) / 2), std::max(0, (at.h - picture.height) / 2));
        widget->show_pixels(picture.width, picture.height, std::move(picture.pixels));
    }
    m_peer = widget;
    refresh_peer();
    return m_peer;
}
