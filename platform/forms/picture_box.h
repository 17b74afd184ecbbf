// A picture box: shows a picture held with the window, and keeps it in an
// off-screen device context of its own, so that its hDC can be copied from
// while the window is hidden. Image (image.h) is the same without a device
// context.
#pragma once

#include <memory>

#include "platform/forms/control.h"
#include "platform/forms/embedded_picture.h"
#include "platform/forms/render_object.h"
#include "platform/picture.h"

class PictureBox : public Control, public RenderObject {
public:
    PictureBox();
    ~PictureBox() override;

    // The picture held with the window; set in the window's design.
    void SetPicture(const EmbeddedPicture& picture);
    // The same picture drawn larger, for desktops that draw the window
    // larger. A box with such pictures centres the one it shows in its area;
    // one without keeps its picture at the top-left corner, where the
    // callers that copy from its hDC expect it.
    void SetLargerPictures(const LargerPictures& larger) { m_larger = larger; }
    // The picture object, whose bitmap the drawing services can select; null
    // when the box holds no picture or its window is not loaded.
    StdPicture* Picture() const;

    bool BorderStyle() const { return m_border; }
    void SetBorderStyle(bool fixed_single) { m_border = fixed_single; }

    // The box's inner size in window units, and its off-screen device
    // context: a copy of the picture on the box's background, the box's size.
    // 0 while the window is not loaded.
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    HDC hDC() override;

    bool can_take_focus() const override { return true; }
    ControlPeer* create_peer(int x, int y, int width, int height) override;
    void release_surface();

protected:
    void refresh_peer() override;

private:
    struct Surface;
    EmbeddedPicture m_source;
    LargerPictures m_larger;
    bool m_border = false;
    std::unique_ptr<Surface> m_surface;
};
