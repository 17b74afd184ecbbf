#include "platform/forms/picture_box.h"

#include "platform/forms/picture_box_surface.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

PictureBox::PictureBox() = default;
PictureBox::~PictureBox() = default;

void PictureBox::SetPicture(const EmbeddedPicture& picture) { m_source = picture; }

StdPicture* PictureBox::Picture() const { return m_surface ? m_surface->picture.get() : nullptr; }

HDC PictureBox::hDC() { return m_surface ? m_surface->dc : nullptr; }

void PictureBox::release_surface() { m_surface.reset(); }

void PictureBox::refresh_peer() { Control::refresh_peer(); }
