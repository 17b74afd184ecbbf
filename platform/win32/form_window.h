// The system window behind a Form, and what the form keeps while loaded.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/win32/peer.h"

struct FormPeer {
    HWND hwnd = nullptr;
    HDC dc = nullptr;
    HICON big_icon = nullptr;
    HICON small_icon = nullptr;
    std::vector<std::unique_ptr<ControlPeer>> controls;
    std::map<HWND, ControlPeer*> by_window;
    // The control that held the focus when the window last lost it.
    HWND last_focus = nullptr;
    COLORREF background = 0;
    bool ever_shown = false;

    ~FormPeer();
};

namespace pelandra::win32 {

// The window procedure of every form: pointer and keys to the form's
// handlers, control notifications to the controls, the close request to an
// unload.
LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace pelandra::win32
