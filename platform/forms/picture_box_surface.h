// The picture box's off-screen surface, the same on every platform: a
// memory device context with the picture drawn on the box's background, and
// the picture object handed out by Picture(). Each forms runtime fills it in
// when it makes the box's peer.
#pragma once

#include <memory>

#include "platform/forms/picture_box.h"
#include "platform/win32.h"

namespace pelandra::forms {

// The picture object handed out by Picture(). It owns a bitmap of its own,
// apart from the one in the box's device context, so that the drawing
// services can select it into another context while the box keeps its copy.
class HeldPicture final : public StdPicture {
public:
    explicit HeldPicture(HBITMAP bitmap) : m_bitmap(bitmap) {}
    ~HeldPicture() override {
        if (m_bitmap != nullptr) DeleteObject(m_bitmap);
    }
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;
    HBITMAP Handle() const override { return m_bitmap; }

private:
    HBITMAP m_bitmap;
};

}  // namespace pelandra::forms

struct PictureBox::Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
    int width = 0;
    int height = 0;
    std::unique_ptr<pelandra::forms::HeldPicture> picture;

    ~Surface() {
        picture.reset();
        if (dc != nullptr) {
            if (old_bitmap != nullptr) SelectObject(dc, old_bitmap);
            DeleteDC(dc);
        }
        if (bitmap != nullptr) DeleteObject(bitmap);
    }
};
