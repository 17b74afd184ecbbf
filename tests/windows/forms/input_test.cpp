// Keys and the pointer reach a window as virtual-key codes and window units;
// the frame wait ends on an event; the close request unloads.
#include "tests/windows/forms/demo_forms.h"

namespace forms_test {
namespace {

TEST(FormInput, KeysAndThePointerReachTheWindowAsVirtualKeyCodesAndWindowUnits) {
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

TEST(FormEvents, TheWaitEndsWhenAnEventArrivesAndTheCloseRequestUnloads) {
    BareForm form;
    form.Show();
    DoEvents();
    // A posted key ends a wait that would otherwise last half a minute.
    PostMessageA(form.hWnd(), WM_KEYDOWN, 'B', 1);
    WaitForEvents(30.0);
    ASSERT_FALSE(form.events.empty());
    EXPECT_EQ(form.events.back().a, 66);
    PostMessageA(form.hWnd(), WM_CLOSE, 0, 0);
    DoEvents();
    EXPECT_FALSE(form.IsLoaded());
}

}  // namespace
}  // namespace forms_test
