#include "platform/forms/picture_box.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

void PictureBox::SetPicture(const EmbeddedPicture& picture) { m_source = picture; }

void PictureBox::refresh_peer() { Control::refresh_peer(); }
