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
    // The resolution the window's letters are drawn and its window units
    // measured at: the monitor's for a window with a border, which grows
    // with it; the screen's for a borderless one (the scene, the preview's
    // picture), which is measured in the screen's own pixels and keeps the
    // design's pixels.
    int dpi = 96;
    bool grows = false;

    // The resolution the design's pixels are laid out at.
    int layout_dpi() const { return grows ? dpi : 96; }
    float twips_per_pixel() const { return 1440.0f / static_cast<float>(dpi); }

    ~FormPeer();
};

namespace pelandra::win32 {

// The window procedure of every form: pointer and keys to the form's
// handlers, control notifications to the controls, the close request to an
// unload.
LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The window has moved to a monitor of another resolution (WM_DPICHANGED):
// it takes the place the system suggests, and its controls are laid out and
// lettered anew at the new resolution.
void follow_dpi_change(FormPeer& form, int dpi, const RECT& suggested);

}  // namespace pelandra::win32
