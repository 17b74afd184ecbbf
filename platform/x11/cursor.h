// The cursor's display count and the invisible pointer over our windows.
#pragma once

#include <FL/Fl_Window.H>

namespace pelandra::x11 {

int change_cursor_count(bool show);
int cursor_count();
// Gives a newly shown window the pointer the count asks for.
void apply_cursor(Fl_Window* window);

}  // namespace pelandra::x11
