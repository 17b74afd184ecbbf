// The child window of picture boxes and images: it shows a memory device
// context, the box's own surface or a copy of the image's picture, so that
// whatever is drawn on that context shows after a repaint.
#pragma once

#include "platform/win32/peer.h"

namespace pelandra::win32 {

struct PicturePeer final : ControlPeer {
    PicturePeer(Control& control, bool takes_focus) : ControlPeer(control), focusable(takes_focus) {}
    bool focusable;
    // Shown at the top-left of the inner area; the rest is the background.
    HDC shown = nullptr;
    int shown_width = 0;
    int shown_height = 0;
};

// Makes the window at the given place, with a sunken edge when `border`.
void create_picture_window(PicturePeer& peer, bool border, int x, int y, int width, int height);

}  // namespace pelandra::win32
