// The raised and sunken borders of buttons, text boxes, scroll bars, picture
// boxes and frames. Each ring of such a border is a designed pixel wide, so on
// a desktop that draws the windows larger the rings widen with everything
// else. Where a designed pixel is one pixel these are the toolkit's own box
// types, and every border is drawn as it always was.
#pragma once

#include <FL/Enumerations.H>

namespace pelandra::fltk {

Fl_Boxtype up_box();
Fl_Boxtype down_box();
Fl_Boxtype down_frame();
Fl_Boxtype engraved_frame();

}  // namespace pelandra::fltk
