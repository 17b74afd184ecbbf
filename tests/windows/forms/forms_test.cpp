// The forms runtime on the system's own windows and controls, in this process
// under Wine: windows and their designed properties, the controls, the focus
// order and the dialog keys, key codes and pointer events, fonts and colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "tests/windows/scene/surface_copy.h"

namespace {

// Runs forms inside the test process and compares what the form objects report with what the
// Windows API says about the same windows. Forms tests share a fixture that owns a DemoForm and
// unloads it afterwards; the FormBorders, FormInput and FormEvents tests make a BareForm and
// unload it themselves or by a close request. Input takes two routes: sent messages act before the
// call returns, and posted ones wait until DoEvents or WaitForEvents runs the queue. Forms keep
// counters and event lists, so a check comes after the queue has run. Controls are found by points
// in the designed layout, which ties the tests to the constructor's numbers.
std::vector<unsigned char> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the file once, on the first call, and keeps the bytes for the rest of the run.
// EmbeddedPicture is given a pointer and a size, so the storage must not move or go away while a
// form may use it. If the file cannot be opened the vector is empty and no error is raised here.
const std::vector<unsigned char>& preview_gif()
{
    static const std::vector<unsigned char> bytes = file_bytes(PELANDRA_SOURCE_DIR "/assets/pictures/preview.gif");
    return bytes;
}

const std::vector<unsigned char>& icon_png()
{
    static const std::vector<unsigned char> bytes = file_bytes(PELANDRA_SOURCE_DIR "/assets/pictures/pelandra_icon.png");
    return bytes;
}

// One record for all kinds of event: keys put the key code in a and the shift state in b, pointer
// events put the button in a, the shift state in b and the position in x and y, and load and
// unload leave zeros.
struct Event {
    std::string what;
    int a, b;
    float x, y;
};

// A window with one control of every kind, laid out as a design would.
class DemoForm : public Form {
public:
    DemoForm()
    {
        SetCaption("Demo");
        // The load test looks the window up by this class name, so the two strings must stay the
        // same.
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
        // The handlers capture this, so the form must stay at the address where it was built; the
        // fixture holds it as a member.
        Go.Click = [this] { ++clicks; };
        Group.SetCaption("Group");
        Amount.SetMin(1);
        Amount.SetMax(20);
        Amount.SetValue(10);
        // Attached after the starting value is set, so that setting 10 is not counted and changes
        // starts from 0 in the tests.
        Amount.Change = [this] { ++changes; };
        Picture.SetPicture(EmbeddedPicture{preview_gif().data(), preview_gif().size()});
        Divider.SetBorderColor(0x0000FF);
        Heading.SetFont(FontSpec{"MS Sans Serif", 8.25f, true});
        // Places are in pixels, relative to the form, or to Group where it is named: Inner at 16,
        // 20 within 8, 100 lands at 24, 120. Divider is the exception in form, with two end points
        // instead of a corner and a size.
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
        // Picture is not listed here, and the focus test expects it after Locked, as the last
        // stop. A change to this list must be matched there.
        SetTabOrder({&Name, &Go, &Inner, &Amount, &Notes, &Locked});
    }

    void Form_Load() override { events.push_back({"load", 0, 0, 0, 0}); }
    void Form_Unload(std::int16_t& Cancel) override
    {
        events.push_back({"unload", 0, 0, 0, 0});
        // A nonzero Cancel keeps the window loaded. The event is recorded either way, so a
        // cancelled attempt also leaves an "unload" entry.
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
    explicit BareForm(BorderStyle border = BorderStyle::Sizable)
    {
        SetClassName("PelandraBareTest");
        SetBorderStyle(border);
        SetClientSize(200, 100);
    }
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override { events.push_back({"key", KeyCode, Shift, 0, 0}); }
    void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override
    {
        events.push_back({"down", Button, Shift, X, Y});
    }
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override
    {
        events.push_back({"move", Button, Shift, X, Y});
    }
    std::vector<Event> events;
};

// Searches the form's immediate children by client coordinates in pixels. Hidden windows are
// skipped, so before Show no control can be found. Where no child covers the point the result is
// the form's own handle, and null comes back only for a point outside the form.
HWND child_at(HWND form, int x, int y)
{
    POINT point{x, y};
    return ChildWindowFromPointEx(form, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

std::string window_text(HWND window)
{
    // Zero-filled, so a failed call yields an empty string; text beyond 255 characters is cut off.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string class_of(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Posts a key to the window with the focus and lets it run, as typing does.
void press(WPARAM key)
{
    // Both messages are queued for the window that has the focus now, even if handling the first
    // one moves the focus. With no focus window they would be posted to the thread and reach no
    // window, so a test must show its form first.
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, key, 1);
    // A key-up message carries a repeat count of 1 and has bits 30 and 31 set: the key was down
    // before and is now being released.
    PostMessageA(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    DoEvents();
}

void type(HWND window, const std::string& text)
{
    // Sent straight to the window, so neither the focus nor the message loop matters. The cast
    // keeps characters above 127 from being sign-extended into a different character code.
    for (char c : text) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// GoogleTest builds a new fixture for each test, so every test starts with a fresh DemoForm, its
// counters at 0 and no window loaded.
class Forms : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (form.IsLoaded()) {
            // A failed assertion can end a test while keep is still true, and the unload would
            // then be cancelled.
            form.keep = false;
            form.Unload();
        }
        DoEvents();
    }
    DemoForm form;
};

TEST_F(Forms, LoadMakesTheHiddenWindowOfItsClassShowShowsItAndUnloadDestroysIt)
{
    // Counts are compared with this starting value rather than with fixed numbers, so forms loaded
    // elsewhere do not matter.
    const int before = Form::loaded_count();
    form.Load();
    EXPECT_EQ(Form::loaded_count(), before + 1);
    ASSERT_EQ(form.events.size(), 1u);
    EXPECT_EQ(form.events[0].what, "load");
    HWND window = FindWindowA("PelandraFormsTest", nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, form.hWnd());
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(window_text(window), "Demo");
    form.Show();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(form.IsVisible());
    // The first Unload is refused through Form_Unload and must leave the form loaded; the second,
    // with keep cleared, goes through.
    form.keep = true;
    form.Unload();
    EXPECT_TRUE(form.IsLoaded()) << "a cancelled unload keeps the window";
    form.keep = false;
    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Form::loaded_count(), before);
    DoEvents();
    EXPECT_EQ(FindWindowA("PelandraFormsTest", nullptr), nullptr);
}

TEST_F(Forms, SizesAreInWindowUnitsAndTheFixedWindowIsCentredWithItsIcon)
{
    form.Show();
    HWND window = form.hWnd();
    RECT inner{};
    GetClientRect(window, &inner);
    EXPECT_EQ(inner.right, 320);
    EXPECT_EQ(inner.bottom, 240);
    // Form sizes are in twips and the system's rectangles in pixels. With 15 twips to a pixel, the
    // 320-pixel client width reads as 4800.
    const float twips = Screen.TwipsPerPixelX();
    EXPECT_FLOAT_EQ(form.ScaleWidth(), 320 * twips);
    EXPECT_FLOAT_EQ(form.ScaleHeight(), 240 * Screen.TwipsPerPixelY());
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_FLOAT_EQ(form.Width(), static_cast<float>(outer.right - outer.left) * twips);
    EXPECT_GT(form.Height(), form.ScaleHeight()) << "the title bar is part of the outer size";
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    // The midpoints are halved in whole pixels, so an odd sum on either side can put them one
    // pixel apart.
    EXPECT_LE(std::abs((outer.left + outer.right) / 2 - (area.left + area.right) / 2), 1);
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_NE(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "a fixed border cannot be resized";
    EXPECT_NE(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
    form.SetLeft(150 * twips);
    form.SetTop(90 * Screen.TwipsPerPixelY());
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 150);
    EXPECT_EQ(outer.top, 90);
}

TEST(FormBorders, BorderlessMaximizedCoversTheScreenTopMostAndSizableResizes)
{
    BareForm full(BorderStyle::Borderless);
    // The state is set before Show, so the first appearance is already maximized. The expected
    // rectangle is the full screen, not the work area that leaves out a task bar.
    full.SetWindowState(WindowState::Maximized);
    full.Show();
    RECT outer{};
    GetWindowRect(full.hWnd(), &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(outer.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_NE(GetWindowLongPtrA(full.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindowLongPtrA(full.hWnd(), GWL_STYLE) & WS_CAPTION, 0);
    full.Unload();
    BareForm sizable;
    sizable.Show();
    EXPECT_NE(GetWindowLongPtrA(sizable.hWnd(), GWL_STYLE) & WS_THICKFRAME, 0);
    sizable.Unload();
}

TEST_F(Forms, ControlsAreTheSystemsOwnAtTheirDesignedPlaces)
{
    form.Show();
    HWND window = form.hWnd();
    struct Case {
        int x, y;
        const char* window_class;
        const char* text;
    };
    const Case cases[] = {
        {10, 10, "Static", "&Name && more"}, {100, 10, "Edit", ""},      {100, 34, "Edit", "fixed"},
        {210, 10, "Button", "Go"},           {24, 122, "Edit", ""},      {222, 110, "ScrollBar", ""},
        {10, 185, "PelandraPicture", ""},
    };
    for (const Case& c : cases) {
        // A point that no control covers returns the form's handle, which is not null, so it is
        // the class check below that catches a misplaced control.
        HWND child = child_at(window, c.x, c.y);
        ASSERT_NE(child, nullptr) << c.x << "," << c.y;
        // Window class names are not case-sensitive, so both are folded to capitals first.
        EXPECT_EQ(rt::UCase(class_of(child)), rt::UCase(c.window_class)) << c.x << "," << c.y;
        EXPECT_EQ(window_text(child), c.text) << c.x << "," << c.y;
    }
    EXPECT_EQ(form.Caption.DisplayText(), "Name & more");
}

TEST_F(Forms, TextBoxesKeepTheirLimitLockAndLines)
{
    form.Show();
    HWND name = child_at(form.hWnd(), 100, 10);
    // The characters go through the edit control as typed input, where the limit of 5 applies;
    // SetText below is not held to it.
    type(name, "abcdefgh");
    EXPECT_EQ(form.Name.Text(), "abcde") << "typing stops at the length limit";
    form.Name.SetText("longer than five");
    EXPECT_EQ(form.Name.Text(), "longer than five") << "code is not limited";
    HWND locked = child_at(form.hWnd(), 100, 34);
    // Read-only is a style of the system's control, which is why the characters typed next leave
    // "fixed" unchanged.
    EXPECT_NE(GetWindowLongPtrA(locked, GWL_STYLE) & ES_READONLY, 0);
    type(locked, "xy");
    EXPECT_EQ(form.Locked.Text(), "fixed");
    form.Notes.SetText("one\ntwo\r\nthree");
    EXPECT_EQ(form.Notes.Text(), "one\r\ntwo\r\nthree");
    HWND notes = child_at(form.hWnd(), 100, 60);
    EXPECT_EQ(SendMessageA(notes, EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(Forms, TheFirstControlInTheFocusOrderGetsTheFocusAndTabWalksTheOrder)
{
    form.Show();
    DoEvents();
    HWND window = form.hWnd();
    // The designed order, then the box that the order leaves out; labels,
    // the frame and the line never take the focus.
    const std::vector<std::pair<int, int>> order = {{100, 10}, {210, 10}, {24, 122}, {222, 110},
                                                    {100, 60}, {100, 34}, {10, 185}};
    EXPECT_EQ(GetFocus(), child_at(window, order[0].first, order[0].second));
    // Starts at 1 because Show has already put the focus on the first stop. Six presses reach the
    // last of the seven stops, and the one after the loop wraps round.
    for (std::size_t i = 1; i < order.size(); ++i) {
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), child_at(window, order[i].first, order[i].second)) << "step " << i;
    }
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), child_at(window, order[0].first, order[0].second)) << "Tab comes round again";
}

TEST_F(Forms, AButtonClicksOnItsClickOnSpaceAndOnEnterWhileFocused)
{
    form.Show();
    HWND go = child_at(form.hWnd(), 210, 10);
    // Sent rather than posted, so the handler has run by the time the counter is read.
    SendMessageA(go, BM_CLICK, 0, 0);
    EXPECT_EQ(form.clicks, 1);
    // press aims at the window with the focus, so Enter reaches the button only after this.
    form.Go.SetFocus();
    EXPECT_EQ(GetFocus(), go);
    press(VK_RETURN);
    EXPECT_EQ(form.clicks, 2);
    form.Go.PerformClick();
    EXPECT_EQ(form.clicks, 3);
}

TEST_F(Forms, TheScrollBarMovesByItsStepsReportsEachChangeAndRefusesValuesOutsideItsRange)
{
    form.Show();
    HWND bar = child_at(form.hWnd(), 222, 110);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    // Stands in for a click on the bar's upper arrow: the system notifies the parent, with the
    // bar's handle in lParam, and the form must pass it on to Amount and move the bar to 9.
    SendMessageA(form.hWnd(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(form.Amount.Value(), 9);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 9);
    EXPECT_EQ(form.changes, 1);
    form.Amount.SetFocus();
    press(VK_DOWN);
    EXPECT_EQ(form.Amount.Value(), 10) << "the arrow key on the focused bar";
    SendMessageA(form.hWnd(), WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(form.Amount.Value(), 1);
    // Already at the minimum of 1, so a further step up must leave the value alone.
    SendMessageA(form.hWnd(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(form.Amount.Value(), 1) << "the bar stops at its end";
    const int changes = form.changes;
    try {
        // 21 is one past the maximum. It must throw and leave the value at 1, and since changes
        // was saved just before, the last check would also catch a report from this refused call.
        form.Amount.SetValue(21);
        ADD_FAILURE() << "no run-time error";
    } catch (const rt::RuntimeError& error) {
        EXPECT_EQ(error.kind(), rt::ErrorKind::Overflow);
    }
    EXPECT_EQ(form.Amount.Value(), 1);
    form.Amount.SetValue(5);
    EXPECT_EQ(form.changes, changes + 1) << "a change from code reports at once";
}

TEST_F(Forms, ThePictureBoxKeepsThePictureInADeviceContextOfItsOwn)
{
    // Load without Show is enough: the box must have its context and picture while the window is
    // still hidden.
    form.Load();
    ASSERT_NE(form.Picture.hDC(), nullptr);
    EXPECT_FLOAT_EQ(form.Picture.ScaleWidth(), 160 * Screen.TwipsPerPixelX());
    ASSERT_NE(form.Picture.Picture(), nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(form.Picture.Picture()->Handle(), sizeof description, &description),
              static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 151);
    EXPECT_EQ(description.bmHeight, 119);
    // The box shows the top of the picture; beyond the picture's width, its
    // own background.
    std::vector<std::uint32_t> pixels = copy_pixels(form.Picture.hDC(), 160, 50);
    const COLORREF face = ResolveColor(vbButtonFace);
    // Turns a COLORREF, with red in the low byte, into the 0xRRGGBB form of the copied pixels. For
    // 0x112233, 0x33 moves up, 0x22 stays and 0x11 moves down, giving 0x332211.
    const std::uint32_t face_rgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    // First row, column 155: past the picture's 151 columns but still inside the box's 160.
    EXPECT_EQ(pixels[155], face_rgb);
    HDC held = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(held, form.Picture.Picture()->Handle());
    std::vector<std::uint32_t> picture = copy_pixels(held, 151, 50);
    // The picture's bitmap is handed back before the context goes, because GDI allows a bitmap in
    // only one device context at a time.
    SelectObject(held, previous);
    DeleteDC(held);
    // Compares the 50 rows the box can show of the picture's 119. The assertion ends the test at
    // the first difference instead of reporting thousands.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 151; ++x)
            ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 160 + x], picture[static_cast<std::size_t>(y) * 151 + x]);
}

TEST_F(Forms, FontsAndColoursAreTheDesignsOnTheWindow)
{
    form.Show();
    form.Refresh();
    HWND window = form.hWnd();
    // The handle still belongs to the control, so it is read and not deleted here.
    HFONT plain = reinterpret_cast<HFONT>(SendMessageA(child_at(window, 100, 10), WM_GETFONT, 0, 0));
    HFONT bold = reinterpret_cast<HFONT>(SendMessageA(child_at(window, 24, 142), WM_GETFONT, 0, 0));
    LOGFONTA plain_font{}, bold_font{};
    ASSERT_NE(GetObjectA(plain, sizeof plain_font, &plain_font), 0);
    ASSERT_NE(GetObjectA(bold, sizeof bold_font, &bold_font), 0);
    EXPECT_STREQ(plain_font.lfFaceName, "MS Sans Serif");
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // 8 points at 96 dpi is 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign marks it as
    // character height rather than cell height.
    EXPECT_EQ(plain_font.lfHeight, -MulDiv(8, dpi, 72));
    EXPECT_EQ(plain_font.lfWeight, FW_NORMAL);
    EXPECT_EQ(bold_font.lfWeight, FW_BOLD);
    // The window's own colour and the line's, read back from the window.
    std::vector<std::uint32_t> shown = copy_pixels(form.hDC(), 320, 240);
    const COLORREF face = ResolveColor(vbButtonFace);
    const std::uint32_t face_rgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    // Row 3 lies above the topmost controls, which start at 8, so the form's own background shows
    // there.
    EXPECT_EQ(shown[static_cast<std::size_t>(3) * 320 + 300], face_rgb);
    EXPECT_EQ(shown[static_cast<std::size_t>(170) * 320 + 100], 0xFF0000u) << "the red line";
    // GDI's LineTo leaves out its end point, so this pixel needs checking separately from the
    // middle of the line.
    EXPECT_EQ(shown[static_cast<std::size_t>(170) * 320 + 300], 0xFF0000u) << "the line ends on its last point";
    EXPECT_EQ(shown[static_cast<std::size_t>(170) * 320 + 301], face_rgb);
    EXPECT_EQ(shown[static_cast<std::size_t>(171) * 320 + 100], face_rgb) << "the line is one pixel wide";
}

TEST(FormInput, KeysAndThePointerReachTheWindowAsVirtualKeyCodesAndWindowUnits)
{
    BareForm form;
    form.Show();
    DoEvents();
    HWND window = form.hWnd();
    ASSERT_EQ(GetFocus(), window) << "with no control the window keeps the focus";
    PostMessageA(window, WM_KEYDOWN, 'A', 1);
    PostMessageA(window, WM_KEYDOWN, VK_F1, 1);
    PostMessageA(window, WM_KEYDOWN, VK_UP, 1);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 40));
    // Runs everything posted above in order; the return value is the number of forms still loaded.
    EXPECT_EQ(DoEvents(), Form::loaded_count());
    std::vector<Event> seen;
    for (const Event& e : form.events)
        if (e.what != "move" || e.a != 0) seen.push_back(e);
    const float tx = Screen.TwipsPerPixelX(), ty = Screen.TwipsPerPixelY();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0].a, 65);
    EXPECT_EQ(seen[1].a, 112);
    EXPECT_EQ(seen[2].a, 38);
    EXPECT_EQ(seen[3].a, 27) << "Escape reaches the window and closes nothing";
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_EQ(seen[4].what, "down");
    EXPECT_EQ(seen[4].a, 1);
    EXPECT_FLOAT_EQ(seen[4].x, 10 * tx);
    EXPECT_FLOAT_EQ(seen[4].y, 20 * ty);
    EXPECT_EQ(seen[5].a, 2);
    EXPECT_EQ(seen[6].what, "move");
    EXPECT_EQ(seen[6].a, 1) << "the left button is held";
    EXPECT_FLOAT_EQ(seen[6].x, 30 * tx);
    form.Unload();
}

TEST(FormEvents, TheWaitEndsWhenAnEventArrivesAndTheCloseRequestUnloads)
{
    BareForm form;
    form.Show();
    DoEvents();
    // A posted key ends a wait that would otherwise last half a minute.
    PostMessageA(form.hWnd(), WM_KEYDOWN, 'B', 1);
    // No DoEvents follows before the check, so the wait itself must also deliver the key to the
    // form.
    WaitForEvents(30.0);
    ASSERT_FALSE(form.events.empty());
    EXPECT_EQ(form.events.back().a, 66);
    PostMessageA(form.hWnd(), WM_CLOSE, 0, 0);
    DoEvents();
    EXPECT_FALSE(form.IsLoaded());
}

}  // namespace
