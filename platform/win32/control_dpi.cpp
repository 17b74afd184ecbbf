// A control's place and letters at the resolution of the window that holds it.
#include "platform/forms/form.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_window.h"
#include "platform/win32/look.h"
#include "platform/win32/peer.h"

namespace pelandra::win32 {

int layout_dpi_of(const Control& control) {
    const FormPeer* form = control.Parent() != nullptr ? control.Parent()->peer() : nullptr;
    return form != nullptr ? form->layout_dpi() : 96;
}

int dpi_of(const Control& control) {
    const FormPeer* form = control.Parent() != nullptr ? control.Parent()->peer() : nullptr;
    return form != nullptr ? form->dpi : 96;
}

// Both edges of the rectangle are scaled, so that controls the design puts
// edge to edge stay so at every resolution.
RECT at_layout_dpi(const Control& control, const RECT& designed) {
    const int dpi = layout_dpi_of(control);
    return RECT{at_dpi(designed.left, dpi), at_dpi(designed.top, dpi), at_dpi(designed.right, dpi),
                at_dpi(designed.bottom, dpi)};
}

}  // namespace pelandra::win32

using namespace pelandra::win32;

void ControlPeer::fit_to_dpi() {
    if (hwnd == nullptr) return;
    RECT place = at_layout_dpi(owner, designed);
    MoveWindow(hwnd, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_for(owner.Font(), dpi_of(owner))), TRUE);
}
