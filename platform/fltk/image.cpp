/*
 * Builds the widget of an image control: the picture is decoded over the control's background
 * colour, and if that fails the widget shows only its background.
 */
#include "platform/forms/image.h"

#include "platform/fltk/picture_decoder.h"
#include "platform/fltk/picture_widget.h"

using namespace pelandra::fltk;

ControlPeer* Image::create_peer(int x, int y, int width, int height) {
    auto* widget = new PictureWidget(x, y, width, height, false);
    DecodedPicture picture;
    if (decode_picture(m_source, BackColor(), picture)) {
        widget->show_pixels(picture.width, picture.height, std::move(picture.pixels));
    }
    m_peer = widget;
    refresh_peer();
    return m_peer;
}
