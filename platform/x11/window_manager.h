// What the window-manager services remember, for tests of this platform.
#pragma once

#include "platform/x11/windowing.h"

namespace pelandra::x11 {

bool screen_saver_running();
void set_screen_saver_running(bool running);
int cursor_display_count();

}  // namespace pelandra::x11
