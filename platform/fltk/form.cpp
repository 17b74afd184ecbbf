/*
 * Runs a form's life on an FLTK window. Load makes the window and its controls and then calls
 * Form_Load; Show loads the form if need be and puts it on screen; release_window gives everything
 * back. m_peer, which holds the window, its device context and whether it was ever shown, decides
 * whether the form counts as loaded, and the size and position methods fall back on the design's
 * values without it. Callers give and get window units, while the window works in pixels of its
 * inner area, so the frame is added or taken off in between.
 */
#include "platform/forms/form.h"

#include <FL/Fl.H>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/forms/command_button.h"
#include "platform/forms/picture_box.h"
#include "platform/fltk/form_window.h"
#include "platform/fltk/look.h"
#include "platform/fltk/picture_decoder.h"
#include "platform/fltk/peer.h"
#include "platform/runtime.h"
#include "platform/x11/windowing.h"

using namespace pelandra::fltk;
namespace x11 = pelandra::x11;

namespace {

// Raised by Load and lowered by release_window or the destructor, whichever gives up the window.
int g_loaded_count = 0;

int to_pixels_x(float twips) { return units_to_pixels_x(twips); }
int to_pixels_y(float twips) { return units_to_pixels_y(twips); }

// The width of the window manager's frame around the inner area, left and
// right together, and top and bottom together; 0 before it is framed.
int frame_width(Fl_Window* window) { return window->shown() ? window->decorated_w() - window->w() : 0; }
int frame_height(Fl_Window* window) { return window->shown() ? window->decorated_h() - window->h() : 0; }

// The handle of a window that has been created on the server, without
// creating it: for giving back a device context while the window goes.
HWND existing_window_handle(Fl_Window* window) { return x11::window_handle(window); }

}  // namespace

Form::Form() = default;

// release_window empties m_peer, so a form that was unloaded before is neither released nor
// counted a second time here.
Form::~Form() {
    // The derived window's controls are gone already; only the toolkit's
    // window, which owns their widgets, is left to release.
    if (m_peer && m_peer->window != nullptr) {
        x11::release_input(m_peer->window);
        if (m_peer->dc != nullptr) ReleaseDC(existing_window_handle(m_peer->window), m_peer->dc);
        x11::forget_window(m_peer->window);
        delete m_peer->window;
        --g_loaded_count;
    }
}

int Form::loaded_count() { return g_loaded_count; }

// Both tests are needed: in create_window the peer exists before its window does.
bool Form::IsLoaded() const { return m_peer && m_peer->window != nullptr; }

bool Form::IsVisible() const { return IsLoaded() && m_peer->window->visible(); }

// The inner size is kept as the design gives it, in pixels at 96 dots per
// inch; the window is made that size at the desktop's resolution.
void Form::SetClientSize(int width, int height) {
    m_client_width = width;
    m_client_height = height;
    if (IsLoaded()) m_peer->window->size(to_window_pixels(width), to_window_pixels(height));
}

void Form::SetCaption(const std::string& caption) {
    m_caption = caption;
    if (IsLoaded()) m_peer->window->copy_label(caption.c_str());
}

// A second call does nothing. The window and controls exist before Form_Load, so the handler can
// use them, and the count is raised first, so that a handler that unloads the form lowers a count
// that already includes it.
void Form::Load() {
    if (IsLoaded()) return;
    x11::open_display_or_end();
    create_window();
    ++g_loaded_count;
    Form_Load();
}

void Form::create_window() {
    m_peer = std::make_unique<FormPeer>();
    const int width = to_window_pixels(m_client_width);
    const int height = to_window_pixels(m_client_height);
    auto* window = new FormWindow(*this, width, height);
    m_peer->window = window;
    window->copy_label(m_caption.c_str());
    window->xclass(m_class_name.c_str());
    window->box(FL_FLAT_BOX);
    window->color(to_fl_color(m_back_color));
    if (m_border_style == BorderStyle::Borderless) window->clear_border();
    if (m_border_style != BorderStyle::Sizable) {
        // Equal smallest and largest sizes keep the user from resizing the window; code that
        // changes the size later has to move these limits too.
        window->size_range(width, height, width, height);
    }
    DecodedPicture icon;
    if (decode_picture(m_icon, m_back_color, icon)) {
        std::vector<uchar> rgb(static_cast<std::size_t>(icon.width) * icon.height * 3);
        for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
            // Each pixel holds red, green and blue from the high byte down: 0x3A6EA5 becomes the
            // bytes 3A, 6E, A5.
            rgb[3 * i] = static_cast<uchar>(icon.pixels[i] >> 16);
            rgb[3 * i + 1] = static_cast<uchar>(icon.pixels[i] >> 8);
            rgb[3 * i + 2] = static_cast<uchar>(icon.pixels[i]);
        }
        Fl_RGB_Image image(rgb.data(), icon.width, icon.height, 3);
        window->icon(&image);  // the toolkit keeps a copy
    }
    int screen_x = 0, screen_y = 0, screen_w = 0, screen_h = 0;
    Fl::screen_work_area(screen_x, screen_y, screen_w, screen_h, 0);
    // A negative coordinate means that none was set, and both are needed to place the window.
    // Otherwise it may be centred in the work area: a window of 400 by 300 in an area of 1920 by
    // 1040 at 0,0 goes to 760,370.
    if (m_left >= 0 && m_top >= 0) {
        window->position(m_left, m_top);
    } else if (m_start_up_position == StartUpPosition::CenterScreen ||
               m_start_up_position == StartUpPosition::CenterOwner) {
        window->position(screen_x + (screen_w - width) / 2, screen_y + (screen_h - height) / 2);
    }
    // New widgets join the toolkit's current group, so the controls are built before end() closes
    // the window's group.
    build_controls();
    window->end();
    apply_window_state();
}

// The toolkit keeps the widgets with their window; there is nothing more to
// note of each peer here.
void Form::build_controls() {
    create_control_peers([](const LayoutEntry&, ControlPeer*) {});
}

void Form::apply_window_state() {
    if (!IsLoaded()) return;
    Fl_Window* window = m_peer->window;
    if (m_window_state != WindowState::Maximized) return;
    if (m_border_style == BorderStyle::Borderless) {
        // Full screen over every monitor, above the panels.
        window->size_range(1, 1);
        x11::cover_every_monitor(window);
    } else {
        int x = 0, y = 0, w = 0, h = 0;
        Fl::screen_work_area(x, y, w, h, 0);
        // Lifts the fixed size that create_window may have set, which would hold the window at its
        // design size. The frame counts as 0 until the window is shown, so before that the inner
        // area takes the whole work area.
        window->size_range(1, 1);
        window->resize(x, y, w - frame_width(window), h - frame_height(window));
    }
}

// The form must be loaded, as m_peer is used without a test.
void Form::realize_hidden() {
    Fl_Window* window = m_peer->window;
    if (window->shown()) return;
    x11::create_window_hidden(window, m_border_style == BorderStyle::FixedSingle);
}

// A host's window takes precedence over the form's own. Otherwise asking for the handle creates
// the window on the server without showing it, so a handle can be had before Show.
HWND Form::hWnd() {
    if (!IsLoaded()) return nullptr;
    if (m_host_window != nullptr) return m_host_window;
    realize_hidden();
    return existing_window_handle(m_peer->window);
}

// Fetched on first use and kept in the peer, so later calls get the same context until the window
// is released.
HDC Form::hDC() {
    if (!IsLoaded()) return nullptr;
    if (m_peer->dc == nullptr) m_peer->dc = GetDC(hWnd());
    return m_peer->dc;
}

void Form::Show() {
    Load();
    if (!IsLoaded()) return;               // Form_Load unloaded it again
    if (m_host_window != nullptr) return;  // the host shows its window
    Fl_Window* window = m_peer->window;
    bool first = !m_peer->ever_shown;
    m_peer->ever_shown = true;
    x11::show_window(window, m_border_style == BorderStyle::FixedSingle);
    // A full-screen window is a session's: it owns the keyboard and pointer.
    if (window->fullscreen_active() || window->override()) x11::take_input(window);
    // Only the first showing picks a control, the first in tab order that can take the focus; a
    // later Show leaves the choice alone.
    if (first) {
        for (Control* control : m_tab_order) {
            if (control->can_take_focus() && control->Visible() && control->Enabled() && control->TabStop() &&
                control->peer() != nullptr) {
                control->SetFocus();
                break;
            }
        }
    }
}

// The form stays loaded, so its controls and their state are there for the next Show. Input taken
// by a full-screen Show is given back before the window goes.
void Form::Hide() {
    if (!IsLoaded() || !m_peer->window->shown()) return;
    x11::release_input(m_peer->window);
    x11::hide_window(m_peer->window);
}

// redraw() only marks the window; flush() draws it now, even when the caller is slow to return to
// the event loop.
void Form::Refresh() {
    if (!IsLoaded()) return;
    m_peer->window->redraw();
    Fl::flush();
    x11::sync_display();
}

// The first usable Cancel button in layout order gets the key. The loop ends right after the
// click, whose handler may have unloaded the form; false tells the caller that no button took it.
bool Form::deliver_escape() {
    for (LayoutEntry& row : m_layout) {
        auto* button = dynamic_cast<CommandButton*>(&row.control);
        if (button != nullptr && button->Cancel() && button->Visible() && button->Enabled()) {
            button->PerformClick();
            return true;
        }
    }
    return false;
}

// Needs a loaded form. The device context goes back while the window's handle can still be found,
// and the controls drop their peers because the widgets go with the window.
void Form::release_window() {
    x11::release_input(m_peer->window);
    if (m_peer->dc != nullptr) ReleaseDC(existing_window_handle(m_peer->window), m_peer->dc);
    m_peer->dc = nullptr;
    for (LayoutEntry& row : m_layout) {
        if (auto* box = dynamic_cast<PictureBox*>(&row.control)) box->release_surface();
        row.control.drop_peer();
    }
    // Deleted once the toolkit is back in its event loop: this may run inside
    // a handler of one of the window's own widgets.
    x11::forget_window(m_peer->window);
    Fl::delete_widget(m_peer->window);
    // From here the form counts as unloaded and can be loaded anew, though the toolkit deletes the
    // old window later.
    m_peer.reset();
    --g_loaded_count;
}

float Form::ScaleWidth() const {
    int pixels = IsLoaded() ? m_peer->window->w() : to_window_pixels(m_client_width);
    return static_cast<float>(pixels) * twips_per_pixel_x();
}

float Form::ScaleHeight() const {
    int pixels = IsLoaded() ? m_peer->window->h() : to_window_pixels(m_client_height);
    return static_cast<float>(pixels) * twips_per_pixel_y();
}

// The outer width, frame included, where ScaleWidth gives the inner one. With 15 units a pixel, an
// inner width of 640 and a frame of 8 give 648 * 15 = 9720.
float Form::Width() const {
    if (!IsLoaded()) return static_cast<float>(to_window_pixels(m_client_width)) * twips_per_pixel_x();
    Fl_Window* window = m_peer->window;
    return static_cast<float>(window->w() + frame_width(window)) * twips_per_pixel_x();
}

float Form::Height() const {
    if (!IsLoaded()) return static_cast<float>(to_window_pixels(m_client_height)) * twips_per_pixel_y();
    Fl_Window* window = m_peer->window;
    return static_cast<float>(window->h() + frame_height(window)) * twips_per_pixel_y();
}

float Form::Left() const {
    if (!IsLoaded()) return static_cast<float>(std::max(m_left, 0)) * twips_per_pixel_x();
    Fl_Window* window = m_peer->window;
    // x() is the left edge of the inner area, so the left border, half of the frame's width, is
    // taken off: 104 with a frame of 8 gives 100.
    return static_cast<float>(window->x() - frame_width(window) / 2) * twips_per_pixel_x();
}

float Form::Top() const {
    if (!IsLoaded()) return static_cast<float>(std::max(m_top, 0)) * twips_per_pixel_y();
    Fl_Window* window = m_peer->window;
    // The bottom border is taken to be as wide as a side one; the rest of the frame's height lies
    // above the inner area. A frame 8 wide and 32 high has 28 on top, so y() of 128 gives 100.
    int side = frame_width(window) / 2;
    return static_cast<float>(window->y() - (frame_height(window) - side)) * twips_per_pixel_y();
}

// Until the window is made its size is kept as the design's, in pixels of
// 15 window units.
void Form::SetWidth(float width) {
    int pixels = std::max(1, to_pixels_x(width));
    if (!IsLoaded()) {
        // 9600 units are kept as 640 design pixels, whatever the desktop's resolution;
        // create_window scales them.
        m_client_width = std::max(1, static_cast<int>(rt::RoundHalfEven(width / 15.0)));
        return;
    }
    Fl_Window* window = m_peer->window;
    int inner = std::max(1, pixels - frame_width(window));
    // The limits move before the size does, or a fixed window would still be bound to its old
    // width.
    if (m_border_style != BorderStyle::Sizable) window->size_range(inner, window->h(), inner, window->h());
    window->size(inner, window->h());
}

void Form::SetHeight(float height) {
    int pixels = std::max(1, to_pixels_y(height));
    if (!IsLoaded()) {
        m_client_height = std::max(1, static_cast<int>(rt::RoundHalfEven(height / 15.0)));
        return;
    }
    Fl_Window* window = m_peer->window;
    // The height given is the outer one, so the frame comes off, and at least one pixel stays.
    int inner = std::max(1, pixels - frame_height(window));
    if (m_border_style != BorderStyle::Sizable) window->size_range(window->w(), inner, window->w(), inner);
    window->size(window->w(), inner);
}

void Form::SetLeft(float left) {
    m_left = to_pixels_x(left);
    // create_window uses a position only when both coordinates are set, so setting one turns an
    // unset other into 0.
    if (m_top < 0) m_top = 0;
    if (IsLoaded()) {
        Fl_Window* window = m_peer->window;
        window->position(m_left + frame_width(window) / 2, window->y());
    }
}

void Form::SetTop(float top) {
    m_top = to_pixels_y(top);
    if (m_left < 0) m_left = 0;
    if (IsLoaded()) {
        Fl_Window* window = m_peer->window;
        int side = frame_width(window) / 2;
        // The reverse of Top: 100 with a frame 32 high and sides of 4 puts the inner area at 128.
        window->position(window->x(), m_top + frame_height(window) - side);
    }
}
