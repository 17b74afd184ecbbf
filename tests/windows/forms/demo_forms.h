// What the forms runtime's tests under Wine share: a window with one control
// of every kind, a window with none, and small helpers that find a control's
// window and type into it as the user does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/runtime.h"
#include "platform/win32.h"

namespace forms_test {

// Builds the forms that the tests act on and gives the tests ways to drive their windows and look
// at them. The forms record what happens to them in counters and event lists, which the tests read
// back. The usual path is Show, then child_at to turn a designed point into a window handle, then
// press or type, then a check of the form's state. press needs a window with the focus, while type
// sends to the handle it is given. The Forms fixture owns one DemoForm and unloads it after the
// test.
inline std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file is read on the first call and its bytes stay in place for the rest of the run, so
// pointers into them outlast the forms. A file that cannot be opened gives an empty vector, not an
// error.
inline const std::vector<unsigned char>& preview_gif() {
    static const std::vector<unsigned char> bytes = file_bytes(PELANDRA_SOURCE_DIR "/assets/pictures/preview.gif");
    return bytes;
}

inline const std::vector<unsigned char>& icon_png() {
    static const std::vector<unsigned char> bytes =
        file_bytes(PELANDRA_SOURCE_DIR "/assets/pictures/pelandra_icon.png");
    return bytes;
}

// For a key, a is the key code and b the shift state; for the pointer, a is the button, b the
// shift state, and x and y the position. Load and unload leave the numbers at 0.
struct Event {
    std::string what;
    int a, b;
    float x, y;
};

// A window with one control of every kind, laid out as a design would.
class DemoForm : public Form {
public:
    DemoForm() {
        SetCaption("Demo");
        SetClassName("PelandraFormsTest");
        SetBorderStyle(BorderStyle::FixedSingle);
        SetBackColor(vbButtonFace);
        SetClientSize(320, 240);
        SetStartUpPosition(StartUpPosition::CenterScreen);
        SetIcon(EmbeddedPicture{icon_png().data(), icon_png().size()});
        Caption.SetCaption("&Name && more");
        Name.SetMaxLength(5);
        Locked.SetLocked(true);
        Locked.SetText("fixed");
        Notes.SetMultiLine(true);
        Go.SetCaption("Go");
        Go.Click = [this] { ++clicks; };
        Group.SetCaption("Group");
        Amount.SetMin(1);
        Amount.SetMax(20);
        Amount.SetValue(10);
        Amount.Change = [this] { ++changes; };
        Picture.SetPicture(EmbeddedPicture{preview_gif().data(), preview_gif().size()});
        Divider.SetBorderColor(0x0000FF);
        Heading.SetFont(FontSpec{"MS Sans Serif", 8.25f, true});
        // Entries that name &Group are placed relative to it: Heading at 16, 40 in a frame at 8,
        // 100 appears at 24, 140. The Divider entry gives two end points, not a position and a
        // size. Tests probe fixed points in this layout, so moving an entry means moving its
        // points too.
        SetLayout({
            {Caption, 8, 8, 80, 17},
            {Name, 96, 8, 100, 19},
            {Locked, 96, 32, 100, 19},
            {Notes, 96, 56, 100, 40},
            {Go, 208, 8, 73, 25},
            {Group, 8, 100, 200, 60},
            {Inner, 16, 20, 100, 19, &Group},
            {Heading, 16, 40, 100, 17, &Group},
            {Amount, 220, 100, 17, 40},
            {Divider, 8, 170, 300, 170},
            {Picture, 8, 180, 160, 50},
        });
        SetTabOrder({&Name, &Go, &Inner, &Amount, &Notes, &Locked});
    }

    void Form_Load() override { events.push_back({"load", 0, 0, 0, 0}); }
    void Form_Unload(std::int16_t& Cancel) override {
        events.push_back({"unload", 0, 0, 0, 0});
        if (keep) Cancel = 1;
    }

    Label Caption;
    TextBox Name;
    TextBox Locked;
    TextBox Notes;
    CommandButton Go;
    Frame Group;
    TextBox Inner;
    Label Heading;
    VScrollBar Amount;
    Line Divider;
    PictureBox Picture;

    std::vector<Event> events;
    int clicks = 0;
    int changes = 0;
    bool keep = false;
};

// A window with no controls: keys and the pointer reach the window itself.
class BareForm : public Form {
public:
    explicit BareForm(BorderStyle border = BorderStyle::Sizable) {
        SetClassName("PelandraBareTest");
        SetBorderStyle(border);
        SetClientSize(200, 100);
    }
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override {
        events.push_back({"key", KeyCode, Shift, 0, 0});
    }
    void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override {
        events.push_back({"down", Button, Shift, X, Y});
    }
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override {
        events.push_back({"move", Button, Shift, X, Y});
    }
    std::vector<Event> events;
};

// Takes client coordinates in pixels and looks at immediate, visible children, so the form must
// have been shown. A point that no child covers gives the form itself; a point outside the form
// gives null.
inline HWND child_at(HWND form, int x, int y) {
    POINT point{x, y};
    return ChildWindowFromPointEx(form, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

inline std::string window_text(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::string class_of(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Posts a key to the window with the focus and lets it run, as typing does.
inline void press(WPARAM key) {
    // Read once, so that both messages go to the same window even if the key moves the focus.
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, key, 1);
    PostMessageA(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    DoEvents();
}

inline void type(HWND window, const std::string& text) {
    for (char c : text) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Unloads the demo window after each test.
class Forms : public ::testing::Test {
protected:
    // A test that stops early may leave keep set, which would cancel the unload, so it is cleared
    // first. DoEvents then drains what is still queued before the next test.
    void TearDown() override {
        if (form.IsLoaded()) {
            form.keep = false;
            form.Unload();
        }
        DoEvents();
    }
    DemoForm form;
};

}  // namespace forms_test
