// Waits until the X server has handled every request this process sent. Kept
// apart from the window code: the X headers and the forms headers both name
// a Screen and a KeyCode.
#include <FL/x.H>

void sync_saver_connection() {
    if (fl_display != nullptr) XSync(fl_display, False);
}
