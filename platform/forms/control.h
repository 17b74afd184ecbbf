// The base of every control a window holds: its look (font, colours), its
// visibility, and the keyboard focus. Where it stands on the window is not a
// property of the control but a row of the window's layout table (form.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"

class Form;
// The toolkit's widget behind a control while its window is loaded.
struct ControlPeer;

// A font as a window's design gives it. The size is in points.
struct FontSpec {
    std::string Name = "MS Sans Serif";
    float Size = 8.0f;
    bool Bold = false;
};

// How a text box or label places its text across its width.
enum class Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const FontSpec& Font() const { return m_font; }
    void SetFont(const FontSpec& font);
    bool FontBold() const { return m_font.Bold; }
    void SetFontBold(bool bold);

    // The width of `text` in this control's face at `points`, in window
    // units, as the runtime draws it on the screen: what a caption needs of
    // its box. 0 where there is no screen to measure on.
    float TextWidth(const std::string& text, float points) const;

    // Colours are 0x00BBGGRR values or system colours (colors.h).
    COLORREF ForeColor() const { return m_fore_color; }
    void SetForeColor(COLORREF color);
    COLORREF BackColor() const { return m_back_color; }
    void SetBackColor(COLORREF color);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // Whether Tab stops at this control. Only controls that can hold the
    // focus at all (text boxes, buttons, picture boxes, scroll bars) do.
    bool TabStop() const { return m_tab_stop; }
    void SetTabStop(bool tab_stop) { m_tab_stop = tab_stop; }
    virtual bool can_take_focus() const { return false; }

    // Gives the control the keyboard focus; nothing while its window is not
    // loaded or when the control cannot hold the focus.
    void SetFocus();

    // The window that lays the control out, once it is in a layout table.
    Form* Parent() const { return m_form; }

    // ---- For the runtime's implementation --------------------------------------
    // Makes the control's widget inside the toolkit group that is being built,
    // at the given window position and size in pixels.
    virtual ControlPeer* create_peer(int x, int y, int width, int height) = 0;
    // Forgets the widget; the window releases it together with its own.
    void drop_peer() { m_peer = nullptr; }
    ControlPeer* peer() const { return m_peer; }
    void attach(Form* form) { m_form = form; }

protected:
    Control() = default;
    // Copies the look and state above onto the widget.
    virtual void refresh_peer();

    ControlPeer* m_peer = nullptr;

private:
    Form* m_form = nullptr;
    FontSpec m_font;
    COLORREF m_fore_color = 0x80000012u;  // the system's button text colour
    COLORREF m_back_color = 0x8000000Fu;  // the system's button face colour
    bool m_visible = true;
    bool m_enabled = true;
    bool m_tab_stop = true;
};
