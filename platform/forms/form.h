// A window of the forms runtime. A window class derives from Form, declares
// its controls as members, gives its design in its constructor (caption,
// border, colours, the layout table, the focus order) and overrides the
// handlers it needs. Sizes and positions of the window are in window units of
// 1/1440 inch; the layout table is in pixels, as the design gives it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/embedded_picture.h"
#include "platform/forms/render_object.h"
#include "platform/win32.h"

enum class BorderStyle { Borderless = 0, FixedSingle = 1, Sizable = 2 };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };

// One row of a layout table: a control, its left, top, width and height in
// pixels, and the frame that contains it (null: the window itself). For a
// Line the four numbers are X1, Y1, X2, Y2.
struct LayoutEntry {
    Control& control;
    int left;
    int top;
    int width;
    int height;
    Control* container = nullptr;
};

struct FormPeer;

class Form : public RenderObject {
public:
    Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form() override;

    // ---- Handlers -----------------------------------------------------------------
    virtual void Form_Load() {}
    // Runs before the window goes; setting Cancel to non-zero keeps it.
    virtual void Form_Unload(std::int16_t& Cancel) { (void)Cancel; }
    // Keys reach the window while none of its controls holds the focus.
    virtual void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) { (void)KeyCode, (void)Shift; }
    virtual void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }

    // ---- Operations -----------------------------------------------------------------
    // Creates the window and its controls, hidden, then runs Form_Load.
    // Nothing when the window is already loaded.
    void Load();
    // Loads the window if needed and shows it, not modal and without owner.
    void Show();
    void Hide();
    // Repaints the window and its controls now.
    void Refresh();
    // Runs Form_Unload; unless it cancels, releases the window and controls.
    void Unload();
    bool IsLoaded() const;
    bool IsVisible() const;

    // The window's handle, the window system's own name for it. The window is
    // created when first asked for, hidden if it has not been shown.
    HWND hWnd();
    // The window's device context, got once per load and kept until unload.
    HDC hDC() override;

    // Inner size in window units.
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    // Outer size and position in window units (border and title bar included
    // once the window manager has framed the window).
    float Width() const;
    float Height() const;
    float Left() const;
    float Top() const;
    void SetWidth(float width);
    void SetHeight(float height);
    void SetLeft(float left);
    void SetTop(float top);
    WindowState GetWindowState() const { return m_window_state; }
    // Maximized with no border covers every monitor (the whole desktop), panels too.
    void SetWindowState(WindowState state);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

    // ---- For the runtime's implementation --------------------------------------------
    static int loaded_count();
    FormPeer* peer() const { return m_peer.get(); }
    void deliver_close_request();
    // Escape: clicks the window's cancel button; false when it has none.
    bool deliver_escape();
    // The window that another program lends the form (platform/forms/host_window.h);
    // nullptr while the form has a window of its own.
    void set_host_window(HWND window) { m_host_window = window; }
    HWND host_window() const { return m_host_window; }

protected:
    // ---- Design (set in the derived window's constructor) ------------------------------
    void SetBorderStyle(BorderStyle style) { m_border_style = style; }
    void SetBackColor(COLORREF color) { m_back_color = color; }
    COLORREF BackColor() const { return m_back_color; }
    // The inner area in pixels.
    void SetClientSize(int width, int height);
    void SetStartUpPosition(StartUpPosition position) { m_start_up_position = position; }
    void SetIcon(const EmbeddedPicture& icon) { m_icon = icon; }
    // The class name by which FindWindowA finds the window.
    void SetClassName(const std::string& name) { m_class_name = name; }
    void SetLayout(std::initializer_list<LayoutEntry> rows);
    // The keyboard focus order; the first control that can take the focus
    // gets it when the window is shown.
    void SetTabOrder(std::initializer_list<Control*> order);

private:
    void create_window();
    void release_window();
    void build_controls();
    // Makes the controls' peers in the focus order: the window's own rows by
    // their rank in it, a frame where its first control stands, so that Tab
    // walks through the frame's controls in their designed place, and each
    // frame's rows, by their own rank, inside it. made hears of each row and
    // the peer it made (null when it made none).
    void create_control_peers(const std::function<void(const LayoutEntry&, ControlPeer*)>& made);
    void realize_hidden();
    void apply_window_state();

    std::unique_ptr<FormPeer> m_peer;
    std::string m_caption = "Form1";
    std::string m_class_name = "Pelandra";
    BorderStyle m_border_style = BorderStyle::Sizable;
    WindowState m_window_state = WindowState::Normal;
    StartUpPosition m_start_up_position = StartUpPosition::WindowsDefault;
    COLORREF m_back_color = 0x8000000Fu;
    EmbeddedPicture m_icon;
    int m_client_width = 320;
    int m_client_height = 240;
    int m_left = -1;  // pixels; -1 until placed
    int m_top = -1;
    std::vector<LayoutEntry> m_layout;
    std::vector<Control*> m_tab_order;
    bool m_loading = false;
    HWND m_host_window = nullptr;
};
