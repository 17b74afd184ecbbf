// Windows of the forms runtime on the system's own windows: loading, showing
// and unloading, sizes in window units, border styles, icons.
#include "tests/windows/forms/demo_forms.h"

namespace forms_test {
namespace {

// Follows windows through loading, showing, refusal to close and unloading, and compares the
// form's own answers with the system's. Form sizes are in twips while the system's rectangles are
// in pixels, so the size checks multiply by the screen's twips per pixel. The Forms tests leave
// cleanup to the fixture, while the border test makes its own BareForm objects and unloads them
// itself.
TEST_F(Forms, LoadMakesTheHiddenWindowOfItsClassShowShowsItAndUnloadDestroysIt) {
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
    form.keep = true;
    form.Unload();
    EXPECT_TRUE(form.IsLoaded()) << "a cancelled unload keeps the window";
    form.keep = false;
    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Form::loaded_count(), before);
    // Lets pending messages run before the search, so that nothing queued for the old window is
    // left when its class is looked up.
    DoEvents();
    EXPECT_EQ(FindWindowA("PelandraFormsTest", nullptr), nullptr);
}

TEST_F(Forms, SizesAreInWindowUnitsAndTheFixedWindowIsCentredWithItsIcon) {
    form.Show();
    HWND window = form.hWnd();
    RECT inner{};
    GetClientRect(window, &inner);
    EXPECT_EQ(inner.right, 320);
    EXPECT_EQ(inner.bottom, 240);
    const float twips = Screen.TwipsPerPixelX();
    EXPECT_FLOAT_EQ(form.ScaleWidth(), 320 * twips);
    EXPECT_FLOAT_EQ(form.ScaleHeight(), 240 * Screen.TwipsPerPixelY());
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_FLOAT_EQ(form.Width(), static_cast<float>(outer.right - outer.left) * twips);
    EXPECT_GT(form.Height(), form.ScaleHeight()) << "the title bar is part of the outer size";
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    // Halving whole pixels can round the two centres differently, hence the tolerance of 1. The
    // work area, not the full screen, is the reference.
    EXPECT_LE(std::abs((outer.left + outer.right) / 2 - (area.left + area.right) / 2), 1);
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_NE(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "a fixed border cannot be resized";
    EXPECT_NE(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
    // Positions are set in twips too: at 15 twips to a pixel, 2250 must put the left edge at pixel
    // 150.
    form.SetLeft(150 * twips);
    form.SetTop(90 * Screen.TwipsPerPixelY());
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 150);
    EXPECT_EQ(outer.top, 90);
}

TEST(FormBorders, BorderlessMaximizedCoversTheScreenTopMostAndSizableResizes) {
    BareForm full(BorderStyle::Borderless);
    full.SetWindowState(WindowState::Maximized);
    full.Show();
    RECT outer{};
    GetWindowRect(full.hWnd(), &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(outer.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_NE(GetWindowLongPtrA(full.hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so a result of 0 means that
    // neither is set.
    EXPECT_EQ(GetWindowLongPtrA(full.hWnd(), GWL_STYLE) & WS_CAPTION, 0);
    full.Unload();
    BareForm sizable;
    sizable.Show();
    EXPECT_NE(GetWindowLongPtrA(sizable.hWnd(), GWL_STYLE) & WS_THICKFRAME, 0);
    sizable.Unload();
}

}  // namespace
}  // namespace forms_test
