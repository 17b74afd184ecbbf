// A window that moves to a monitor of another resolution: the system tells
// it with WM_DPICHANGED, which Wine never sends, so the test sends it as the
// system does, with the new resolution and the place the system suggests.
#include <cmath>

#include "tests/windows/forms/demo_forms.h"

namespace forms_test {
namespace {

RECT place_in(HWND window, HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LONG letter_height(HWND child) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

void move_to_resolution(HWND window, int dpi, int inner_width, int inner_height) {
    RECT suggested{0, 0, inner_width, inner_height};
    AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)));
    OffsetRect(&suggested, 40 - suggested.left, 30 - suggested.top);
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

TEST_F(Forms, AMoveToAMonitorOfAnotherResolutionLaysTheWindowOutAndLettersItAnew) {
    form.Show();
    HWND window = form.hWnd();
    ASSERT_EQ(GetDpiForWindow(window), 96u) << "the test starts at 96 dots per inch";
    // A text box, a label in the frame, the scroll bar and the picture box:
    // their places at 96 dots per inch are the design's.
    const POINT at[] = {{100, 10}, {24, 142}, {222, 110}, {10, 185}};
    std::vector<HWND> children;
    std::vector<RECT> designed;
    for (POINT point : at) {
        children.push_back(child_at(window, point.x, point.y));
        ASSERT_NE(children.back(), nullptr);
        designed.push_back(place_in(window, children.back()));
    }
    const LONG height_at_96 = letter_height(children[0]);
    const LONG bold_height_at_96 = letter_height(children[1]);

    move_to_resolution(window, 192, 640, 480);
    RECT inner{};
    GetClientRect(window, &inner);
    EXPECT_EQ(inner.right, 640) << "the window takes the place the system suggests";
    EXPECT_EQ(inner.bottom, 480);
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 40);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RECT place = place_in(window, children[i]);
        EXPECT_EQ(place.left, 2 * designed[i].left) << i;
        EXPECT_EQ(place.top, 2 * designed[i].top) << i;
        EXPECT_EQ(place.right, 2 * designed[i].right) << i;
        EXPECT_EQ(place.bottom, 2 * designed[i].bottom) << i;
    }
    EXPECT_EQ(letter_height(children[0]), -MulDiv(8, 192, 72));
    EXPECT_EQ(letter_height(children[1]), -static_cast<LONG>(std::lround(8.25 * 192 / 72)));
    // Window units stay 1/1440 inch: the inner area is as many of them as before.
    EXPECT_FLOAT_EQ(form.ScaleWidth(), 320 * 15.0f);
    EXPECT_FLOAT_EQ(form.Picture.ScaleWidth(), 160 * 15.0f);
    BITMAP surface{};
    GetObjectA(GetCurrentObject(form.Picture.hDC(), OBJ_BITMAP), sizeof surface, &surface);
    EXPECT_EQ(surface.bmWidth, 320) << "the picture box's own context grows with it";

    // And back to a monitor of 96 dots per inch: the design's own places.
    move_to_resolution(window, 96, 320, 240);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RECT place = place_in(window, children[i]);
        EXPECT_TRUE(EqualRect(&place, &designed[i])) << i;
    }
    EXPECT_EQ(letter_height(children[0]), height_at_96);
    EXPECT_EQ(letter_height(children[1]), bold_height_at_96);
}

TEST(FormResolution, ABorderlessWindowKeepsTheScreensPixelsOnAMonitorOfAnotherResolution) {
    BareForm full(BorderStyle::Borderless);
    full.Show();
    RECT before{};
    GetWindowRect(full.hWnd(), &before);
    RECT suggested{0, 0, 400, 200};
    SendMessageA(full.hWnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    RECT after{};
    GetWindowRect(full.hWnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_FLOAT_EQ(full.ScaleWidth(), 200 * Screen.TwipsPerPixelX());
    full.Unload();
}

}  // namespace
}  // namespace forms_test
