// An image: shows a picture held with the window at its natural size. It
// never takes the focus and has no device context.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/embedded_picture.h"

class Image : public Control {
public:
    Image();

    void SetPicture(const EmbeddedPicture& picture) { m_source = picture; }
    // The same picture drawn larger, for desktops that draw the window
    // larger; the image centres the one it shows in its area.
    void SetLargerPictures(const LargerPictures& larger) { m_larger = larger; }
    const EmbeddedPicture& Picture() const { return m_source; }

    ControlPeer* create_peer(int x, int y, int width, int height) override;

private:
    EmbeddedPicture m_source;
    LargerPictures m_larger;
};
