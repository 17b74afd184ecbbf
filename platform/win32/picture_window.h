// The child window of picture boxes and images: it shows a memory device
// context, the box's own surface or a copy of the image's picture, so that
// whatever is drawn on that context shows after a repaint.
#pragma once

#include <functional>

#include "platform/win32/peer.h"

namespace pelandra::win32 {

struct PicturePeer final : ControlPeer {
    PicturePeer(Control& control, bool takes_focus) : ControlPeer(control), focusable(takes_focus) {}
    // Moves the window, then lets its control draw the picture anew.
    void fit_to_dpi() override;
    bool focusable;
    // Shown at (shown_x, shown_y) of the inner area; the rest is the background.
    HDC shown = nullptr;
    int shown_x = 0;
    int shown_y = 0;
    int shown_width = 0;
    int shown_height = 0;
    // Makes what is shown for the window's new size and resolution.
    std::function<void()> refit;
};

// Makes the window at the given place, with a sunken edge when `border`.
void create_picture_window(PicturePeer& peer, bool border, int x, int y, int width, int height);

}  // namespace pelandra::win32
