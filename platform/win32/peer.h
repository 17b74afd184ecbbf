// The system side of a control: its child window, and what the window that
// holds it passes on to it (notifications, scrolling, the colours it asks
// for). The form owns every peer; a control only points at its own.
#pragma once

#include "platform/forms/control.h"
#include "platform/win32.h"

struct ControlPeer {
    explicit ControlPeer(Control& control) : owner(control) {}
    virtual ~ControlPeer() = default;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    // A WM_COMMAND notification from the control.
    virtual void command(WORD /*code*/) {}
    // A WM_VSCROLL request from a scroll bar.
    virtual void scroll(WORD /*request*/, WORD /*position*/) {}
    // The colours the control asks its window for (WM_CTLCOLOR...).
    virtual HBRUSH colours(HDC dc);
    // Places and letters the control anew for its window's new resolution.
    virtual void fit_to_dpi();

    Control& owner;
    HWND hwnd = nullptr;
    // Where the design puts the control's window, in pixels at 96 dots per inch.
    RECT designed{};
};

namespace pelandra::win32 {

inline HWND window_of(const Control& control) { return control.peer() != nullptr ? control.peer()->hwnd : nullptr; }

// The window whose controls are being made (Form::Load), and its background.
struct BuildTarget {
    HWND parent = nullptr;
    COLORREF background = 0;
    int next_identifier = 100;
};
BuildTarget& build_target();

// The resolutions of the window that holds the control: the one its design
// is laid out at, and the one its letters are drawn and its window units
// measured at (96 while it is in no loaded window).
int layout_dpi_of(const Control& control);
int dpi_of(const Control& control);
// A rectangle of the design at the control's layout resolution.
RECT at_layout_dpi(const Control& control, const RECT& designed);

// Makes a child window of the window being built, with the control's font,
// at the place the design gives (pixels at 96 dots per inch).
HWND create_child(ControlPeer& peer, const char* window_class, const char* text, DWORD style, DWORD ex_style, int x,
                  int y, int width, int height);

}  // namespace pelandra::win32
