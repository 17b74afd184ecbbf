#include "platform/win32/form_window.h"
#include "platform/win32/keycodes.h"
#include "platform/win32/look.h"

namespace pelandra::win32 {
namespace {

// A point of the window's inner area in window units of its resolution.
float x_units(const Form& form, LPARAM lparam) {
    return static_cast<float>(static_cast<short>(LOWORD(lparam))) * form.peer()->twips_per_pixel();
}
float y_units(const Form& form, LPARAM lparam) {
    return static_cast<float>(static_cast<short>(HIWORD(lparam))) * form.peer()->twips_per_pixel();
}

ControlPeer* control_of(Form& form, HWND child) {
    FormPeer* peer = form.peer();
    if (peer == nullptr || child == nullptr) return nullptr;
    // A lookup with find adds no entry for a window that is not one of the form's controls.
    auto found = peer->by_window.find(child);
    return found != peer->by_window.end() ? found->second : nullptr;
}

}  // namespace

LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (form == nullptr || form->peer() == nullptr || form->peer()->hwnd != window)
        return DefWindowProcA(window, message, wparam, lparam);

    switch (message) {
        case WM_CLOSE: form->deliver_close_request(); return 0;
        case WM_ERASEBKGND: {
            RECT area{};
            GetClientRect(window, &area);
            FillRect(reinterpret_cast<HDC>(wparam), &area, brush_for(form->peer()->background));
            return 1;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Keys reach the window while none of its controls holds the focus.
            if (GetFocus() == window) {
                form->Form_KeyDown(static_cast<std::int16_t>(wparam & 0xFF), shift_state());
                if (message == WM_KEYDOWN) return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            std::int16_t button = message == WM_LBUTTONDOWN ? 1 : message == WM_RBUTTONDOWN ? 2 : 4;
            form->Form_MouseDown(button, shift_state(), x_units(*form, lparam), y_units(*form, lparam));
            return 0;
        }
        case WM_MOUSEMOVE:
            form->Form_MouseMove(buttons_held(wparam), shift_state(), x_units(*form, lparam), y_units(*form, lparam));
            return 0;
        case WM_COMMAND:
            if (ControlPeer* control = control_of(*form, reinterpret_cast<HWND>(lparam))) {
                control->command(HIWORD(wparam));
                return 0;
            }
            // Escape and Enter with no default button: a window of this
            // runtime closes only from its title bar or its own code.
            return 0;
        case WM_VSCROLL:
            if (ControlPeer* control = control_of(*form, reinterpret_cast<HWND>(lparam))) {
                control->scroll(LOWORD(wparam), HIWORD(wparam));
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSCROLLBAR:
            if (ControlPeer* control = control_of(*form, reinterpret_cast<HWND>(lparam)))
                return reinterpret_cast<LRESULT>(control->colours(reinterpret_cast<HDC>(wparam)));
            break;
        case DM_GETDEFID: {
            // The dialog keys' Enter clicks the push button that holds the
            // focus; with none, it does nothing.
            HWND focus = GetFocus();
            ControlPeer* control = control_of(*form, focus);
            if (control != nullptr &&
                (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0)
                return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
            return 0;
        }
        case WM_NEXTDLGCTL: {
            // A box of several lines hands Tab on to its window this way.
            HWND target = LOWORD(lparam) != 0 ? reinterpret_cast<HWND>(wparam)
                                              : GetNextDlgTabItem(window, GetFocus(), wparam != 0 ? TRUE : FALSE);
            if (target != nullptr) SetFocus(target);
            return 0;
        }
        case WM_ACTIVATE:
            // The control that had the focus gets it back with the window.
            if (LOWORD(wparam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window, focus)) form->peer()->last_focus = focus;
            } else if (form->peer()->last_focus != nullptr && IsWindow(form->peer()->last_focus)) {
                SetFocus(form->peer()->last_focus);
                return 0;
            }
            break;
        case WM_ACTIVATEAPP:
            if (wparam == FALSE) form->Form_LostForeground();
            break;
        case WM_DPICHANGED:
            // A borderless window keeps the screen's pixels wherever it is.
            if (form->peer()->grows && HIWORD(wparam) > 0) {
                follow_dpi_change(*form->peer(), HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
                return 0;
            }
            break;
        default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace pelandra::win32
