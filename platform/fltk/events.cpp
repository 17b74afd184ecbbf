/*
 * Runs the toolkit's event loop: one pass without waiting, one wait of bounded length, or waits
 * repeated until no form is loaded.
 */
#include "platform/forms/events.h"

#include <FL/Fl.H>

#include "platform/forms/form.h"
#include "platform/x11/windowing.h"

int DoEvents() {
    pelandra::x11::open_display();
    Fl::check();
    return Form::loaded_count();
}

void WaitForEvents(double seconds) {
    pelandra::x11::open_display();
    Fl::wait(seconds > 0.0 ? seconds : 0.0);
}

void RunMessageLoop() {
    while (Form::loaded_count() > 0) Fl::wait(1e20);
}
