#include "platform/forms/form.h"

#include <algorithm>
#include <set>

#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_window.h"
#include "platform/win32/look.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/picture_decoder.h"

using namespace pelandra::win32;

namespace {

int g_loaded_count = 0;

// Each form's class name is its own window class, registered at its first
// load, so that FindWindowA finds the window by it.
void register_form_class(const std::string& name) {
    static std::set<std::string> registered;
    if (!registered.insert(name).second) return;
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    // The window keeps one device context of its own for its whole life.
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = form_procedure;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.lpszClassName = name.c_str();
    RegisterClassExA(&window_class);
}

DWORD window_style(BorderStyle border) {
    switch (border) {
        case BorderStyle::Borderless: return WS_POPUP | WS_CLIPCHILDREN;
        case BorderStyle::FixedSingle: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        case BorderStyle::Sizable: break;
    }
    return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

// The outer size of a window whose inner area has the given size, with the
// border and title bar of the window's resolution.
SIZE outer_size(HWND window, DWORD style, DWORD ex_style, int width, int height, int dpi) {
    if (window != nullptr) {
        style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        ex_style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    }
    RECT rect{0, 0, width, height};
    adjust_window_rect(rect, style, ex_style, dpi);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

RECT work_area() {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

void release_peer(void* peer) { delete static_cast<ControlPeer*>(peer); }

}  // namespace

FormPeer::~FormPeer() {
    if (big_icon != nullptr) DestroyIcon(big_icon);
    if (small_icon != nullptr) DestroyIcon(small_icon);
}

Form::Form() = default;

Form::~Form() {
    // The derived window's controls are gone already; only the system's
    // window, which holds their windows, is left to release.
    if (m_peer && m_peer->hwnd != nullptr) {
        remove_dialog_window(m_peer->hwnd);
        HWND window = m_peer->hwnd;
        m_peer->hwnd = nullptr;
        DestroyWindow(window);
        --g_loaded_count;
    }
}

int Form::loaded_count() { return g_loaded_count; }

bool Form::IsLoaded() const { return m_peer && m_peer->hwnd != nullptr; }

bool Form::IsVisible() const { return IsLoaded() && IsWindowVisible(m_peer->hwnd); }

void Form::SetClientSize(int width, int height) {
    m_client_width = width;
    m_client_height = height;
    if (!IsLoaded()) return;
    const int layout = m_peer->layout_dpi();
    SIZE outer = outer_size(m_peer->hwnd, 0, 0, at_dpi(width, layout), at_dpi(height, layout), m_peer->dpi);
    SetWindowPos(m_peer->hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetCaption(const std::string& caption) {
    m_caption = caption;
    if (IsLoaded()) SetWindowTextA(m_peer->hwnd, caption.c_str());
}

void Form::Load() {
    if (IsLoaded()) return;
    create_window();
    if (!IsLoaded()) return;
    ++g_loaded_count;
    Form_Load();
}

void Form::create_window() {
    register_form_class(m_class_name);
    m_peer = std::make_unique<FormPeer>();
    m_peer->background = m_back_color;
    m_peer->grows = m_border_style != BorderStyle::Borderless;
    m_peer->dpi = system_dpi();
    const bool full_screen = m_border_style == BorderStyle::Borderless && m_window_state == WindowState::Maximized;
    DWORD style = window_style(m_border_style);
    // A full-screen window covers the taskbar too, as a screen saver must.
    DWORD ex_style = full_screen ? WS_EX_TOPMOST : 0;
    SIZE outer = outer_size(nullptr, style, ex_style, at_dpi(m_client_width, m_peer->layout_dpi()),
                            at_dpi(m_client_height, m_peer->layout_dpi()), m_peer->dpi);
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    RECT area = work_area();
    if (m_left >= 0 && m_top >= 0) {
        x = m_left;
        y = m_top;
    } else if (m_start_up_position == StartUpPosition::CenterScreen ||
               m_start_up_position == StartUpPosition::CenterOwner) {
        x = area.left + (area.right - area.left - outer.cx) / 2;
        y = area.top + (area.bottom - area.top - outer.cy) / 2;
    } else if (m_border_style == BorderStyle::Borderless) {
        x = 0;
        y = 0;
    }
    HWND window = CreateWindowExA(ex_style, m_class_name.c_str(), m_caption.c_str(), style, x, y, outer.cx, outer.cy,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (window == nullptr) {
        m_peer.reset();
        return;
    }
    m_peer->hwnd = window;
    // A window that opens on a monitor of another resolution than the
    // screen's is sized for that monitor before its controls are made.
    if (m_peer->grows && window_dpi(window) != m_peer->dpi) {
        m_peer->dpi = window_dpi(window);
        SetClientSize(m_client_width, m_client_height);
    }
    DecodedPicture icon;
    if (decode_picture(m_icon, m_back_color, true, icon)) {
        m_peer->big_icon = icon_from(icon);
        m_peer->small_icon = icon_from(icon);
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_peer->big_icon));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_peer->small_icon));
    }
    build_controls();
    apply_window_state();
}

void Form::build_controls() {
    build_target() = BuildTarget{m_peer->hwnd, m_back_color};
    std::vector<HWND> order;
    std::vector<HWND> frames;
    bool focusable = false;
    create_control_peers([&](const LayoutEntry& row, ControlPeer* made) {
        if (made == nullptr) return;
        m_peer->controls.emplace_back(made);
        if (made->hwnd == nullptr) return;
        m_peer->by_window.emplace(made->hwnd, made);
        (dynamic_cast<Frame*>(&row.control) != nullptr ? frames : order).push_back(made->hwnd);
        focusable = focusable || row.control.can_take_focus();
    });
    build_target() = BuildTarget{};
    // The stacking order is the focus order, first on top; the frames lie
    // beneath everything, so that they never cover their controls.
    order.insert(order.end(), frames.begin(), frames.end());
    for (HWND child : order) SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (focusable) add_dialog_window(m_peer->hwnd);
}

void Form::apply_window_state() {
    if (!IsLoaded() || m_window_state != WindowState::Maximized) return;
    if (m_border_style == BorderStyle::Borderless) {
        // The whole virtual screen, every monitor, above the taskbar.
        SetWindowPos(m_peer->hwnd, HWND_TOPMOST, GetSystemMetrics(SM_XVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_CYVIRTUALSCREEN), SWP_NOACTIVATE);
    } else if (IsWindowVisible(m_peer->hwnd)) {
        ShowWindow(m_peer->hwnd, SW_MAXIMIZE);
    }
}

// The window exists from its load on; nothing is left to make.
void Form::realize_hidden() {}

HWND Form::hWnd() {
    if (!IsLoaded()) return nullptr;
    realize_hidden();
    return m_peer->hwnd;
}

HDC Form::hDC() {
    if (!IsLoaded()) return nullptr;
    if (m_peer->dc == nullptr) m_peer->dc = GetDC(m_peer->hwnd);
    return m_peer->dc;
}

void Form::Show() {
    Load();
    if (!IsLoaded()) return;  // Form_Load unloaded it again
    HWND window = m_peer->hwnd;
    bool first = !m_peer->ever_shown;
    m_peer->ever_shown = true;
    bool maximized = m_window_state == WindowState::Maximized && m_border_style != BorderStyle::Borderless;
    ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    SetForegroundWindow(window);
    UpdateWindow(window);
    if (!first) return;
    for (Control* control : m_tab_order) {
        if (control->can_take_focus() && control->Visible() && control->Enabled() && control->TabStop() &&
            control->peer() != nullptr) {
            control->SetFocus();
            return;
        }
    }
    // With no control to take it, the window keeps the focus itself, so that
    // keys reach Form_KeyDown.
    SetFocus(window);
}

void Form::Hide() {
    if (!IsLoaded()) return;
    ShowWindow(m_peer->hwnd, SW_HIDE);
}

void Form::Refresh() {
    if (!IsLoaded()) return;
    RedrawWindow(m_peer->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Form::release_window() {
    HWND window = m_peer->hwnd;
    remove_dialog_window(window);
    if (m_peer->dc != nullptr) ReleaseDC(window, m_peer->dc);
    m_peer->dc = nullptr;
    for (LayoutEntry& row : m_layout) {
        if (auto* box = dynamic_cast<PictureBox*>(&row.control)) box->release_surface();
        row.control.drop_peer();
    }
    // This may run inside a handler of one of the window's own controls: the
    // peers are freed once the system is back in the message loop.
    for (auto& control : m_peer->controls) retire(release_peer, control.release());
    m_peer->hwnd = nullptr;
    DestroyWindow(window);
    m_peer.reset();
    --g_loaded_count;
}
