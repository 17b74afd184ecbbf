// An X11 window takes no child window of another program's that the settings
// tool would keep: the preview draws on the given window itself.
#include "platform/forms/picture_in_window.h"

bool ShowPictureInWindow(HWND, HDC, int, int) { return false; }
