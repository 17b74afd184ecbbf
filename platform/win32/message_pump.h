// The message loop's steps, shared by DoEvents, the frame wait and the
// program's main loop: each message goes through the dialog keys (Tab, the
// arrows, Enter, access keys) of the form it belongs to, when that form has
// controls to move between, and otherwise straight to its window.
#pragma once

#include "platform/win32.h"

namespace pelandra::win32 {

// Forms whose controls take the dialog keys.
void add_dialog_window(HWND window);
void remove_dialog_window(HWND window);

// Runs one message.
void dispatch(MSG& message);

// Objects that a handler let go of while the system was still inside one of
// their windows are freed here, between two messages.
void retire(void (*release)(void*), void* object);
void release_retired();

}  // namespace pelandra::win32
