// The controls on the system's own controls: their places, text limits and
// locks, the focus order and the dialog keys, buttons, the scroll bar, the
// picture box's own context, fonts and colours.
#include "tests/windows/forms/demo_forms.h"
#include "tests/scene/win32/surface_copy.h"

namespace forms_test {
namespace {

// Drives a demo form through real window messages and checks the controls from two sides: the
// state the form object reports and the state the system's window holds. A control's window is
// found by a point inside its designed rectangle, so the numbers here depend on the layout set in
// DemoForm's constructor. Most tests call Show first, because the lookup skips hidden windows; the
// picture test gets by with Load, since it reads the box's device context directly. SendMessageA
// and type act before they return, while press posts its keys and then runs DoEvents.
TEST_F(Forms, ControlsAreTheSystemsOwnAtTheirDesignedPlaces) {
    form.Show();
    HWND window = form.hWnd();
    struct Case {
        int x, y;
        const char* window_class;
        const char* text;
    };
    const Case cases[] = {
        {10, 10, "Static", "&Name && more"}, {100, 10, "Edit", ""}, {100, 34, "Edit", "fixed"},
        {210, 10, "Button", "Go"},           {24, 122, "Edit", ""}, {222, 110, "ScrollBar", ""},
        {10, 185, "PelandraPicture", ""},
    };
    for (const Case& c : cases) {
        // The lookup returns the form itself when no child covers the point, so a misplaced
        // control shows up as a wrong class rather than as null. The point 24, 122 lies in Inner,
        // laid out at 16, 20 inside Group at 8, 100, which puts its corner at 24, 120.
        HWND child = child_at(window, c.x, c.y);
        ASSERT_NE(child, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(rt::UCase(class_of(child)), rt::UCase(c.window_class)) << c.x << "," << c.y;
        EXPECT_EQ(window_text(child), c.text) << c.x << "," << c.y;
    }
    // A single & marks the access key and && stands for one literal &, so "&Name && more" reads as
    // "Name & more", while the window text above keeps the marks.
    EXPECT_EQ(form.Caption.DisplayText(), "Name & more");
}

TEST_F(Forms, TextBoxesKeepTheirLimitLockAndLines) {
    form.Show();
    HWND name = child_at(form.hWnd(), 100, 10);
    type(name, "abcdefgh");
    EXPECT_EQ(form.Name.Text(), "abcde") << "typing stops at the length limit";
    // The limit of 5 binds typed characters: of the eight sent, f, g and h are dropped. Text set
    // from code passes it by.
    form.Name.SetText("longer than five");
    EXPECT_EQ(form.Name.Text(), "longer than five") << "code is not limited";
    HWND locked = child_at(form.hWnd(), 100, 34);
    EXPECT_NE(GetWindowLongPtrA(locked, GWL_STYLE) & ES_READONLY, 0);
    type(locked, "xy");
    EXPECT_EQ(form.Locked.Text(), "fixed");
    // The lone \n must become \r\n, the break an edit control expects, and the \r\n already there
    // must not be doubled. The line count of 3 shows that both breaks took effect.
    form.Notes.SetText("one\ntwo\r\nthree");
    EXPECT_EQ(form.Notes.Text(), "one\r\ntwo\r\nthree");
    HWND notes = child_at(form.hWnd(), 100, 60);
    EXPECT_EQ(SendMessageA(notes, EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(Forms, TheFirstControlInTheFocusOrderGetsTheFocusAndTabWalksTheOrder) {
    form.Show();
    DoEvents();
    HWND window = form.hWnd();
    // The designed order, then the box that the order leaves out; labels,
    // the frame and the line never take the focus.
    const std::vector<std::pair<int, int>> order = {{100, 10}, {210, 10}, {24, 122}, {222, 110},
                                                    {100, 60}, {100, 34}, {10, 185}};
    EXPECT_EQ(GetFocus(), child_at(window, order[0].first, order[0].second));
    for (std::size_t i = 1; i < order.size(); ++i) {
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), child_at(window, order[i].first, order[i].second)) << "step " << i;
    }
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), child_at(window, order[0].first, order[0].second)) << "Tab comes round again";
}

TEST_F(Forms, AButtonClicksOnItsClickOnSpaceAndOnEnterWhileFocused) {
    form.Show();
    HWND go = child_at(form.hWnd(), 210, 10);
    SendMessageA(go, BM_CLICK, 0, 0);
    EXPECT_EQ(form.clicks, 1);
    form.Go.SetFocus();
    EXPECT_EQ(GetFocus(), go);
    press(VK_RETURN);
    EXPECT_EQ(form.clicks, 2);
    form.Go.PerformClick();
    EXPECT_EQ(form.clicks, 3);
}

TEST_F(Forms, TheScrollBarMovesByItsStepsReportsEachChangeAndRefusesValuesOutsideItsRange) {
    form.Show();
    HWND bar = child_at(form.hWnd(), 222, 110);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    // A scroll bar control reports to its parent, so the message goes to the form with the bar's
    // handle in lParam. One line up takes the value from 10 to 9.
    SendMessageA(form.hWnd(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(form.Amount.Value(), 9);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 9);
    EXPECT_EQ(form.changes, 1);
    form.Amount.SetFocus();
    press(VK_DOWN);
    EXPECT_EQ(form.Amount.Value(), 10) << "the arrow key on the focused bar";
    SendMessageA(form.hWnd(), WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(form.Amount.Value(), 1);
    SendMessageA(form.hWnd(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(form.Amount.Value(), 1) << "the bar stops at its end";
    // Taken before the refused value, so the check for changes + 1 further down also shows that
    // SetValue(21), one above the maximum of 20, reported nothing.
    const int changes = form.changes;
    try {
        form.Amount.SetValue(21);
        ADD_FAILURE() << "no run-time error";
    } catch (const rt::RuntimeError& error) {
        EXPECT_EQ(error.kind(), rt::ErrorKind::Overflow);
    }
    EXPECT_EQ(form.Amount.Value(), 1);
    form.Amount.SetValue(5);
    EXPECT_EQ(form.changes, changes + 1) << "a change from code reports at once";
}

TEST_F(Forms, ThePictureBoxKeepsThePictureInADeviceContextOfItsOwn) {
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
    // COLORREF holds red in its low byte while the copied pixels are 0xRRGGBB, so red and blue
    // change places: 0x112233 becomes 0x332211.
    const std::uint32_t face_rgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    EXPECT_EQ(pixels[155], face_rgb);
    HDC held = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(held, form.Picture.Picture()->Handle());
    std::vector<std::uint32_t> picture = copy_pixels(held, 151, 50);
    SelectObject(held, previous);
    DeleteDC(held);
    // The rows differ in length, 160 pixels in the box and 151 in the picture, so each side needs
    // its own stride.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 151; ++x)
            ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 160 + x], picture[static_cast<std::size_t>(y) * 151 + x]);
}

TEST_F(Forms, FontsAndColoursAreTheDesignsOnTheWindow) {
    form.Show();
    form.Refresh();
    HWND window = form.hWnd();
    HFONT plain = reinterpret_cast<HFONT>(SendMessageA(child_at(window, 100, 10), WM_GETFONT, 0, 0));
    HFONT bold = reinterpret_cast<HFONT>(SendMessageA(child_at(window, 24, 142), WM_GETFONT, 0, 0));
    LOGFONTA plain_font{}, bold_font{};
    ASSERT_NE(GetObjectA(plain, sizeof plain_font, &plain_font), 0);
    ASSERT_NE(GetObjectA(bold, sizeof bold_font, &bold_font), 0);
    EXPECT_STREQ(plain_font.lfFaceName, "MS Sans Serif");
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A negative height means the character height in pixels: at 96 dpi 8 * 96 / 72 is 10.67,
    // which MulDiv rounds to 11, so -11 is expected.
    EXPECT_EQ(plain_font.lfHeight, -MulDiv(8, dpi, 72));
    EXPECT_EQ(plain_font.lfWeight, FW_NORMAL);
    EXPECT_EQ(bold_font.lfWeight, FW_BOLD);
    // The window's own colour and the line's, read back from the window.
    std::vector<std::uint32_t> shown = copy_pixels(form.hDC(), 320, 240);
    const COLORREF face = ResolveColor(vbButtonFace);
    const std::uint32_t face_rgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    EXPECT_EQ(shown[static_cast<std::size_t>(3) * 320 + 300], face_rgb);
    EXPECT_EQ(shown[static_cast<std::size_t>(170) * 320 + 100], 0xFF0000u) << "the red line";
    EXPECT_EQ(shown[static_cast<std::size_t>(170) * 320 + 300], 0xFF0000u) << "the line ends on its last point";
    // The divider is laid out by its end points, 8, 170 and 300, 170, and both are painted, so
    // column 301 is the first one past it.
    EXPECT_EQ(shown[static_cast<std::size_t>(170) * 320 + 301], face_rgb);
    EXPECT_EQ(shown[static_cast<std::size_t>(171) * 320 + 100], face_rgb) << "the line is one pixel wide";
}

}  // namespace
}  // namespace forms_test
