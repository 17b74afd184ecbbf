#include "platform/fltk/form_window.h"

#include <FL/Fl.H>

#include "platform/fltk/keycodes.h"
#include "platform/fltk/look.h"

namespace pelandra::fltk {

namespace {

void close_requested(Fl_Widget*, void* data) {
    // The toolkit treats Escape as a close request; a window of this runtime
    // closes only from its title bar, the window manager, or its own code.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<Form*>(data)->deliver_close_request();
}

}  // namespace

FormWindow::FormWindow(Form& form, int w, int h) : Fl_Window(w, h), m_form(form) { callback(close_requested, &form); }

bool FormWindow::pointer_over_control() const {
    for (int index = 0; index < children(); ++index) {
        const Fl_Widget* child = const_cast<FormWindow*>(this)->child(index);
        if (child->visible() && Fl::event_inside(child)) return true;
    }
    return false;
}

bool FormWindow::focus_in_control() const {
    Fl_Widget* focus = Fl::focus();
    return focus != nullptr && focus != this && contains(focus);
}

void FormWindow::mouse_move() {
    m_form.Form_MouseMove(buttons_held_for(Fl::event_state()), shift_for(Fl::event_state()),
                          static_cast<float>(Fl::event_x()) * twips_per_pixel_x(),
                          static_cast<float>(Fl::event_y()) * twips_per_pixel_y());
}

int FormWindow::handle(int event) {
    switch (event) {
        case FL_PUSH: {
            if (pointer_over_control() && Fl_Window::handle(event)) return 1;
            m_form.Form_MouseDown(button_for(Fl::event_button()), shift_for(Fl::event_state()),
                                  static_cast<float>(Fl::event_x()) * twips_per_pixel_x(),
                                  static_cast<float>(Fl::event_y()) * twips_per_pixel_y());
            return 1;
        }
        case FL_MOVE:
        case FL_DRAG: {
            int used = Fl_Window::handle(event);
            if (!pointer_over_control() || Fl::pushed() == this) mouse_move();
            return used != 0 || event == FL_MOVE ? 1 : used;
        }
        case FL_RELEASE: Fl_Window::handle(event); return 1;
        case FL_ENTER: Fl_Window::handle(event); return 1;  // asks for the FL_MOVE events that follow
        case FL_FOCUS:
            // With no control to take it, the window keeps the focus itself,
            // so that keys reach Form_KeyDown.
            Fl_Window::handle(event);
            return 1;
        case FL_KEYBOARD:
        case FL_SHORTCUT: {
            // A key that the focused control had no use for comes here; a
            // plain Escape is the cancel button's, if the window has one.
            if (Fl::event_key() == FL_Escape && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) &&
                m_form.deliver_escape())
                return 1;
            if (!focus_in_control()) {
                m_form.Form_KeyDown(key_code_for(Fl::event_key()), shift_for(Fl::event_state()));
                return 1;
            }
            return Fl_Window::handle(event);
        }
        default: return Fl_Window::handle(event);
    }
}

}  // namespace pelandra::fltk
