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

    Control& owner;
    HWND hwnd = nullptr;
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

// Makes a child window of the window being built, with the control's font.
HWND create_child(ControlPeer& peer, const char* window_class, const char* text, DWORD style, DWORD ex_style, int x,
                  int y, int width, int height);

}  // namespace pelandra::win32
