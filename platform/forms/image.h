// An image: shows a picture held with the window at its natural size. It
// never takes the focus and has no device context.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/embedded_picture.h"

class Image : public Control {
public:
    Image();

    void SetPicture(const EmbeddedPicture& picture) { m_source = picture; }
    // Its larger versions, shown in its place where the window grows with
    // the display.
    void SetLargerPictures(const LargerPictures& larger) { m_larger = larger; }
    const EmbeddedPicture& Picture() const { return m_source; }

    ControlPeer* create_peer(int x, int y, int width, int height) override;

private:
    EmbeddedPicture m_source;
    LargerPictures m_larger;
};
