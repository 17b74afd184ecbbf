#include "platform/forms/frame.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

Frame::Frame() { SetTabStop(false); }

void Frame::SetCaption(const std::string& caption) {
    m_caption = caption;
    refresh_peer();
}
