#include "platform/forms/line.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

Line::Line() { SetTabStop(false); }

void Line::SetBorderColor(COLORREF color) {
    m_border_color = color;
    refresh_peer();
}
