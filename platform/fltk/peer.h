// The toolkit side of a control: every control's widget is an FLTK widget
// that also is a ControlPeer, so the runtime can reach one from the other.
// The window owns the widgets; a control only points at its own.
#pragma once

#include <FL/Fl_Widget.H>

#include "platform/forms/control.h"

struct ControlPeer {
    virtual ~ControlPeer() = default;
    virtual Fl_Widget* widget() = 0;
};

namespace pelandra::fltk {

inline Fl_Widget* widget_of(const Control& control) {
    return control.peer() != nullptr ? control.peer()->widget() : nullptr;
}

}  // namespace pelandra::fltk
