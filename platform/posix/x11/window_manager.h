// What the window-manager services remember, for tests of this platform.
#pragma once

namespace pelandra::posix::x11 {

bool screen_saver_running();
void set_screen_saver_running(bool running);
int cursor_display_count();
// Waits until the server has executed every request sent so far.
void sync_display();

}  // namespace pelandra::posix::x11
