/*
 * Hides the pointer over the toolkit's windows while a count is below 0. change_cursor_count
 * updates the open windows only when the count crosses that border; apply_cursor brings one window
 * in line with it.
 */
#include "platform/x11/cursor.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/x11/display.h"

namespace pelandra::x11 {
namespace {

int g_count = 0;
Cursor g_invisible = 0;

Cursor invisible_cursor(::Display* connection) {
    if (g_invisible != 0) return g_invisible;
    static const char empty[1] = {0};
    // The single bit is clear and also serves as the mask, so the cursor draws nothing.
    Pixmap blank = XCreateBitmapFromData(connection, DefaultRootWindow(connection), empty, 1, 1);
    XColor black{};
    g_invisible = XCreatePixmapCursor(connection, blank, blank, &black, &black, 0, 0);
    XFreePixmap(connection, blank);
    return g_invisible;
}

void apply_to(::Display* connection, Fl_Window* window) {
    Window id = fl_xid(window);
    // A window that is not shown yet has no X id.
    if (id == 0) return;
    if (g_count < 0) {
        XDefineCursor(connection, id, invisible_cursor(connection));
    } else {
        XUndefineCursor(connection, id);
        window->cursor(FL_CURSOR_DEFAULT);
    }
}

}  // namespace

int change_cursor_count(bool show) {
    bool was_hidden = g_count < 0;
    g_count += show ? 1 : -1;
    // After two hides the count is -2: one show gives -1, still hidden, and the next gives 0 and
    // brings the pointer back.
    bool hidden = g_count < 0;
    ::Display* connection = display();
    if (hidden != was_hidden && connection != nullptr) {
        for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
            apply_to(connection, window);
        }
        XFlush(connection);
    }
    return g_count;
}

int cursor_count() { return g_count; }

void apply_cursor(Fl_Window* window) {
    if (::Display* connection = display()) apply_to(connection, window);
}

}  // namespace pelandra::x11
