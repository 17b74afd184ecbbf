// A window of the forms runtime in this process: loading hidden, the picture
// box's device context, the window-manager services, window device contexts.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "embedded/kTestGif.h"
#include "platform/forms.h"
#include "platform/x11/window_backend_x11.h"
#include "platform/x11/window_manager.h"
#include "platform/win32.h"
#include "support/x_client.h"
#include "tests/platform/gdi_surface.h"

namespace {

using desktop::XClient;

// Loads real forms inside the test process and checks them from two sides: through Win32-style
// calls, and through XClient, a second connection that asks the X server what it holds. The two
// connections are not ordered against each other, so drawing tests call sync_display before they
// read pixels. The RuntimeWindow fixture loads a hidden form before each test and unloads it
// afterwards. The backend's settings, the cursor count and the screen saver flag outlive a test,
// so tests that change them put them back. A window handle's value is the X window id itself.
unsigned long xid(HWND window) { return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window)); }

// Counts its load and unload events, and turns an unload down for as long as refuse is set.
class FrmTest final : public Form {
public:
    FrmTest() {
        SetCaption("Runtime Test");
        SetClassName("PelandraTest");
        SetBorderStyle(BorderStyle::FixedSingle);
        SetBackColor(0xFFFFFF);
        SetClientSize(151, 119);
        // The box is 20 x 14 and its picture 16 x 12, which leaves a strip of background 4 wide on
        // the right and 2 high at the bottom for the pixel checks.
        SetLayout({{Picture1, 0, 0, 20, 14}, {Text1, 30, 30, 60, 19}});
        SetTabOrder({&Text1, &Picture1});
        Picture1.SetPicture(kTestGif);
        Picture1.SetBackColor(0x00FF00);  // green (0x00BBGGRR)
    }
    void Form_Load() override { ++loads; }
    void Form_Unload(std::int16_t& Cancel) override {
        ++unloads;
        if (refuse) Cancel = 1;
    }

    PictureBox Picture1;
    TextBox Text1;
    int loads = 0;
    int unloads = 0;
    bool refuse = false;
};

class RuntimeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        ASSERT_TRUE(x.connected());
        form.Load();
    }
    void TearDown() override {
        // A refusal left on by a test would keep the form loaded. GoogleTest also calls TearDown
        // after a skipped SetUp, so Unload may meet a form that was never loaded.
        form.refuse = false;
        form.Unload();
        DoEvents();
    }
    FrmTest form;
    XClient x;
};

TEST_F(RuntimeWindow, LoadingRunsFormLoadOnceAndLeavesTheWindowHidden) {
    // SetUp has loaded the form already, so this second call must not run Form_Load again.
    form.Load();
    EXPECT_EQ(form.loads, 1);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_FALSE(form.IsVisible());
    HWND window = form.hWnd();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(x.geometry(xid(window)).mapped);
    form.Show();
    EXPECT_EQ(form.hWnd(), window);  // the same window, now shown
    EXPECT_TRUE(x.geometry(xid(window)).mapped);
}

TEST_F(RuntimeWindow, SizesAreInWindowUnits) {
    EXPECT_EQ(Screen.TwipsPerPixelX(), 15.0f);
    EXPECT_EQ(Screen.TwipsPerPixelY(), 15.0f);
    EXPECT_EQ(Screen.Width(), GetSystemMetrics(SM_CXSCREEN) * 15.0f);
    EXPECT_EQ(Screen.Height(), GetSystemMetrics(SM_CYSCREEN) * 15.0f);
    // A twip is a fifteenth of a pixel here: 151 pixels are 2265. These values are whole numbers
    // that a float holds exactly, so comparing with == works.
    EXPECT_EQ(form.ScaleWidth(), 151 * 15.0f);
    EXPECT_EQ(form.ScaleHeight(), 119 * 15.0f);
    EXPECT_EQ(form.Picture1.ScaleWidth(), 20 * 15.0f);
}

TEST_F(RuntimeWindow, ThePictureBoxCanBeCopiedFromWhileTheWindowIsHidden) {
    HDC box = form.Picture1.hDC();
    ASSERT_NE(box, nullptr);
    // The 16 x 12 picture (red, then blue) on the box's green background.
    EXPECT_EQ(GetPixel(box, 0, 0), RGB(255, 0, 0));
    // 15, 11 is the last pixel of the picture; 16, 0 and 0, 12 are the first ones beyond it to the
    // right and below.
    EXPECT_EQ(GetPixel(box, 15, 11), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(box, 16, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(box, 0, 12), RGB(0, 255, 0));
    HDC copy = CreateCompatibleDC(box);
    HBITMAP bitmap = CreateCompatibleBitmap(box, 20, 14);
    HGDIOBJ old = SelectObject(copy, bitmap);
    EXPECT_TRUE(BitBlt(copy, 0, 0, 20, 14, box, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(copy, 9, 3), RGB(0, 0, 255));
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
}

TEST_F(RuntimeWindow, ThePictureObjectHandsOverABitmapOfThePicturesSize) {
    StdPicture* picture = form.Picture1.Picture();
    ASSERT_NE(picture, nullptr);
    BITMAP description{};
    // The result is the number of bytes stored, so 24 means that the whole request was filled.
    ASSERT_EQ(GetObjectA(picture->Handle(), 24, &description), 24);
    EXPECT_EQ(description.bmWidth, 16);
    EXPECT_EQ(description.bmHeight, 12);
    // It can be selected elsewhere while the box keeps its own copy.
    HDC other = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(other, picture->Handle());
    // GDI answers null for a bitmap that is selected in another device context, so a non-null
    // result also shows that the box's own context does not hold this one.
    EXPECT_NE(old, nullptr);
    EXPECT_EQ(GetPixel(other, 12, 5), RGB(0, 0, 255));
    SelectObject(other, old);
    DeleteDC(other);
}

TEST_F(RuntimeWindow, UnloadRunsFormUnloadAndHonoursItsCancelFlag) {
    // Form_Unload runs on each attempt, refused or not, which is why the count reaches 2 although
    // the form unloads once.
    form.refuse = true;
    form.Unload();
    EXPECT_EQ(form.unloads, 1);
    EXPECT_TRUE(form.IsLoaded());
    form.refuse = false;
    form.Unload();
    EXPECT_EQ(form.unloads, 2);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.hWnd(), nullptr);
    // The box's device context and picture go with the form, so both have to be fetched again
    // after a later load.
    EXPECT_EQ(form.Picture1.hDC(), nullptr);
    EXPECT_EQ(form.Picture1.Picture(), nullptr);
}

TEST_F(RuntimeWindow, ACopyOntoTheWindowsDeviceContextReachesTheServer) {
    form.Show();
    // One pass for each way of sending pixels to the server; both must give the same picture.
    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "shared memory" : "plain transfer");
        auto& backend = pelandra::x11::x11_window_backend();
        backend.set_shared_memory_allowed(shared);
        auto before = backend.counts();
        HDC window = form.hDC();
        ASSERT_NE(window, nullptr);
        HDC memory = CreateCompatibleDC(window);
        HBITMAP bitmap = CreateCompatibleBitmap(window, 5, 4);
        HGDIOBJ old = SelectObject(memory, bitmap);
        for (int y = 0; y < 4; ++y) {
            // Blue is 7 in the first pass and 9 in the second, so pixels left over from the first
            // cannot satisfy the second.
            for (int col = 0; col < 5; ++col) SetPixel(memory, col, y, RGB(col * 50, y * 60, shared ? 7 : 9));
        }
        ASSERT_TRUE(BitBlt(window, 100, 90, 5, 4, memory, 0, 0, SRCCOPY));
        // The copy went out on this program's connection; the test reads on
        // its own, so the first must have been executed.
        pelandra::x11::sync_display();
        std::vector<std::uint32_t> pixels = x.read_pixels(xid(form.hWnd()), 100, 90, 5, 4);
        ASSERT_EQ(pixels.size(), 20u);
        for (int y = 0; y < 4; ++y) {
            for (int col = 0; col < 5; ++col) {
                // The server's pixels are 0xRRGGBB while RGB() packs red lowest, so the value is
                // put together by hand: column 4, row 3 of the first pass is 200, 180, 7, or
                // 0xC8B407.
                std::uint32_t expected = (static_cast<std::uint32_t>(col * 50) << 16) |
                                         (static_cast<std::uint32_t>(y * 60) << 8) | (shared ? 7u : 9u);
                EXPECT_EQ(pixels[y * 5 + col], expected) << col << "," << y;
            }
        }
        // Being allowed is not enough: when shared memory is not active, the first pass goes out
        // as a plain transfer too and is counted there.
        if (shared && backend.shared_memory_active()) {
            EXPECT_GT(backend.counts().shared_puts, before.shared_puts);
        } else {
            EXPECT_GT(backend.counts().plain_puts, before.plain_puts);
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    // The backend is one object for the whole process, so the setting would otherwise carry over
    // into the tests that follow.
    pelandra::x11::x11_window_backend().set_shared_memory_allowed(true);
}

TEST_F(RuntimeWindow, CopiesThatGoRoundTheSharedMemoryRingSeveralTimesAllArrive) {
    form.Show();
    auto& backend = pelandra::x11::x11_window_backend();
    if (!backend.shared_memory_active()) GTEST_SKIP() << "no shared memory";
    HDC window = form.hDC();
    ASSERT_NE(window, nullptr);
    // Small enough to stay in ordinary memory, whose copies take the ring.
    const int width = 120;
    const int height = 119;
    HDC memory[2];
    HBITMAP bitmap[2];
    HGDIOBJ old[2];
    for (int i = 0; i < 2; ++i) {
        memory[i] = CreateCompatibleDC(window);
        bitmap[i] = CreateCompatibleBitmap(window, width, height);
        old[i] = SelectObject(memory[i], bitmap[i]);
        ASSERT_TRUE(BitBlt(memory[i], 0, 0, width, height, nullptr, 0, 0, i == 0 ? BLACKNESS : WHITENESS));
    }
    // The ring holds about two of these copies, the window's whole size;
    // many laps, with the event reading of a frame's wait now and then, make
    // the ring reuse each of its parts many times.
    const auto before = backend.counts();
    const int copies = 1920 * 1080 * 4 * 3 / (width * height) + 1;
    for (int n = 0; n < copies; ++n) {
        ASSERT_TRUE(BitBlt(window, 0, 0, width, height, memory[n % 2], 0, 0, SRCCOPY));
        if (n % 20 == 19) DoEvents();
    }
    pelandra::x11::sync_display();
    EXPECT_GE(backend.counts().shared_puts - before.shared_puts, static_cast<unsigned long>(copies));
    // The window shows the last copy, sent from a part of the ring that had
    // been used before.
    const std::uint32_t expected = (copies - 1) % 2 == 0 ? 0x000000u : 0xFFFFFFu;
    std::vector<std::uint32_t> pixels = x.read_pixels(xid(form.hWnd()), 0, 0, width, height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(pixels[i], expected) << i;
    }
    for (int i = 0; i < 2; ++i) {
        SelectObject(memory[i], old[i]);
        DeleteObject(bitmap[i]);
        DeleteDC(memory[i]);
    }
}

TEST_F(RuntimeWindow, ALargeSurfaceGoesOutFromItsOwnPixelsWhichChangeOnlyOnceTheServerHasReadThem) {
    form.Show();
    auto& backend = pelandra::x11::x11_window_backend();
    if (!backend.shared_memory_active()) GTEST_SKIP() << "no shared memory";
    HDC window = form.hDC();
    ASSERT_NE(window, nullptr);
    TestSurface large(640, 480);
    const int width = 151;
    const int height = 119;
    for (int y = 0; y < height; ++y) {
        // The pattern sits at 300, 200 of the surface, not at its corner, so the copy also has to
        // respect the source position. Column and row fit a colour byte, at most 150 and 118.
        for (int col = 0; col < width; ++col) SetPixel(large.dc(), 300 + col, 200 + y, RGB(col, y, 77));
    }
    const auto before = backend.counts();
    ASSERT_TRUE(BitBlt(window, 0, 0, width, height, large.dc(), 300, 200, SRCCOPY));
    // Drawn over at once, before the image has even left the program: the
    // drawing must wait until the server has read the rectangle.
    ASSERT_TRUE(BitBlt(large.dc(), 0, 0, 640, 480, nullptr, 0, 0, WHITENESS));
    pelandra::x11::sync_display();
    // One put straight from the surface's own memory, and one wait, caused by the white fill that
    // follows the copy.
    EXPECT_EQ(backend.counts().block_puts - before.block_puts, 1u);
    EXPECT_EQ(backend.counts().block_waits - before.block_waits, 1u);
    EXPECT_EQ(backend.counts().shared_puts, before.shared_puts);  // no copy through the ring
    std::vector<std::uint32_t> pixels = x.read_pixels(xid(form.hWnd()), 0, 0, width, height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int col = 0; col < width; ++col) {
            // The pattern as it was before the fill; had the fill not waited, white pixels would
            // show up here.
            const std::uint32_t expected =
                (static_cast<std::uint32_t>(col) << 16) | (static_cast<std::uint32_t>(y) << 8) | 77u;
            ASSERT_EQ(pixels[static_cast<std::size_t>(y * width + col)], expected) << col << "," << y;
        }
    }

    // Frame after frame: the copies leave with the event wait, and the next
    // drawing follows straight after it, while the server may still be busy.
    for (int frame = 0; frame < 60; ++frame) {
        // In frame 0 the surface is filled white, copied, and then filled black, and the window
        // must show white. The next frame swaps the colours, so a picture left from the frame
        // before is noticed as well.
        const bool white = frame % 2 == 0;
        ASSERT_TRUE(BitBlt(large.dc(), 0, 0, 640, 480, nullptr, 0, 0, white ? WHITENESS : BLACKNESS));
        ASSERT_TRUE(BitBlt(window, 0, 0, width, height, large.dc(), 300, 200, SRCCOPY));
        DoEvents();
        ASSERT_TRUE(BitBlt(large.dc(), 0, 0, 640, 480, nullptr, 0, 0, white ? BLACKNESS : WHITENESS));
        pelandra::x11::sync_display();
        // One pixel near the middle is enough, as each fill has a single colour.
        pixels = x.read_pixels(xid(form.hWnd()), 75, 60, 1, 1);
        ASSERT_EQ(pixels, std::vector<std::uint32_t>{white ? 0xFFFFFFu : 0u}) << "frame " << frame;
    }
}

// The sizes of the shared-memory segments that this process made and that still exist.
std::vector<std::size_t> SegmentSizesMadeHere() {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);  // the heading
    std::vector<std::size_t> sizes;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key = 0, id = 0, perms = 0, creator = 0;
        std::size_t size = 0;
        if (fields >> key >> id >> perms >> size >> creator && creator == getpid()) sizes.push_back(size);
    }
    return sizes;
}

// Shared-memory segments that this process made and that still exist.
int SegmentsMadeHere() { return static_cast<int>(SegmentSizesMadeHere().size()); }

TEST_F(RuntimeWindow, LargeSurfacesLeaveNoSharedMemoryBehind) {
    form.Show();
    auto& backend = pelandra::x11::x11_window_backend();
    if (!backend.shared_memory_active()) GTEST_SKIP() << "no shared memory";
    HDC window = form.hDC();
    { TestSurface first(640, 480); }  // the first one also sets up what all share
    pelandra::x11::sync_display();
    // Taken after the first surface is gone, so that the shared setup is part of the baseline and
    // is not mistaken for a leftover.
    const int segments = SegmentsMadeHere();
    const auto before = backend.counts();
    for (int i = 0; i < 20; ++i) {
        // Each round ends the surface's life right after its copy was asked for, so its memory has
        // to be given up even though the server may still need to read it. The widths run from 800
        // to 819, so no two rounds use the same size.
        TestSurface large(800 + i, 600);
        ASSERT_TRUE(BitBlt(window, 0, 0, 10, 10, large.dc(), 0, 0, SRCCOPY));
        if (i == 0) {
            // Counted in the first round only, when no earlier surface of this loop can still hold
            // a segment.
            EXPECT_EQ(SegmentsMadeHere(), segments + 1);
        }
    }
    pelandra::x11::sync_display();
    EXPECT_EQ(backend.counts().block_puts - before.block_puts, 20u);
    // Once the server has caught up, the count must be back at the baseline.
    EXPECT_EQ(SegmentsMadeHere(), segments);
}

TEST_F(RuntimeWindow, TheRingForRectanglesOfOrdinaryMemoryHoldsAtMostTwoOfTheWindowsFrames) {
    form.Show();
    auto& backend = pelandra::x11::x11_window_backend();
    if (!backend.shared_memory_active()) GTEST_SKIP() << "no shared memory";
    HDC window = form.hDC();
    ASSERT_NE(window, nullptr);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(backend.client_size(form.hWnd(), width, height));
    TestSurface small(40, 30);
    const auto before = backend.counts();
    ASSERT_TRUE(BitBlt(window, 0, 0, 40, 30, small.dc(), 0, 0, SRCCOPY));
    pelandra::x11::sync_display();
    EXPECT_EQ(backend.counts().shared_puts - before.shared_puts, 1u);
    const std::size_t frame = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const std::size_t ring = backend.ring_bytes();
    EXPECT_GE(ring, frame);  // a whole frame of the window fits
    EXPECT_LE(ring, 2 * frame);
    const std::vector<std::size_t> sizes = SegmentSizesMadeHere();
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), ring), sizes.end()) << "no segment of the ring's size";
    // No segment of this process is the size of several screens.
    for (std::size_t size : sizes) {
        EXPECT_LT(size, static_cast<std::size_t>(GetSystemMetrics(SM_CXSCREEN)) * GetSystemMetrics(SM_CYSCREEN) * 4);
    }

    // The surfaces' blocks count against the same two frames: beside a
    // block larger than that, the ring goes and rectangles go out plain.
    {
        TestSurface large(640, 480);
        const auto with_block = backend.counts();
        ASSERT_TRUE(BitBlt(window, 0, 0, 40, 30, small.dc(), 0, 0, SRCCOPY));
        pelandra::x11::sync_display();
        EXPECT_EQ(backend.ring_bytes(), 0u);
        EXPECT_EQ(backend.counts().plain_puts - with_block.plain_puts, 1u);
        EXPECT_EQ(backend.counts().shared_puts, with_block.shared_puts);
    }
    ASSERT_TRUE(BitBlt(window, 0, 0, 40, 30, small.dc(), 0, 0, SRCCOPY));
    pelandra::x11::sync_display();
    // Back, less the page of the blocks' fence, which stays.
    EXPECT_GE(backend.ring_bytes(), frame);
    EXPECT_LE(backend.ring_bytes(), ring);
}

TEST_F(RuntimeWindow, FindWindowFindsOurWindowsByClassAndNoTaskbar) {
    HWND window = form.hWnd();
    // The form is still hidden, so the search does not depend on visibility. A null title matches
    // whatever the title is, and the class name is compared without regard to case.
    EXPECT_EQ(FindWindowA("PelandraTest", nullptr), window);
    EXPECT_EQ(FindWindowA("pelandratest", "Runtime Test"), window);
    EXPECT_EQ(FindWindowA("PelandraTest", "Another Title"), nullptr);
    EXPECT_EQ(FindWindowA("Shell_traywnd", ""), nullptr);
    // Hiding a window that was not found fails quietly.
    EXPECT_FALSE(SetWindowPos(FindWindowA("Shell_traywnd", ""), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW));
}

TEST_F(RuntimeWindow, SetWindowPosHidesShowsAndMakesTopMost) {
    form.Show();
    HWND window = form.hWnd();
    EXPECT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW));
    EXPECT_FALSE(x.geometry(xid(window)).mapped);
    EXPECT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW));
    EXPECT_TRUE(x.geometry(xid(window)).mapped);
    // Hiding and showing unmap and map the same window; a new one would make the handles that
    // callers keep useless.
    EXPECT_EQ(form.hWnd(), window);

    // Under a window manager the state changes when the manager has handled
    // the request, so the answer is awaited (two seconds at most).
    auto above_becomes = [&](bool expected) {
        for (int i = 0; i < 40; ++i) {
            // DoEvents serves the form's connection and sync the test's own, so both are up to
            // date before the state is read.
            DoEvents();
            x.sync();
            std::vector<std::string> states = x.net_wm_state(xid(window));
            bool above = std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
            if (above == expected) return true;
            usleep(50000);
        }
        return false;
    };
    EXPECT_TRUE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_TRUE(above_becomes(true));
    EXPECT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_TRUE(above_becomes(false));
}

// The saver makes its window top-most while it is still hidden, then shows it.
TEST(FullScreenForm, MadeTopMostWhileHiddenItStaysTopMostAndFullScreenWhenShown) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    class FrmFull final : public Form {
    public:
        FrmFull() { SetBorderStyle(BorderStyle::Borderless); }
        // Show loads the form first, so this runs while the window exists but is not yet mapped,
        // and both requests have to survive until it is.
        void Form_Load() override {
            SetWindowState(WindowState::Maximized);
            EXPECT_TRUE(SetWindowPos(hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
        }
    } form;
    XClient x;
    ASSERT_TRUE(x.connected());
    form.Show();
    unsigned long window = xid(form.hWnd());
    // A window manager may take a moment to apply the states it was given.
    auto full_and_above = [&] {
        DoEvents();
        x.sync();
        std::vector<std::string> states = x.net_wm_state(window);
        desktop::Geometry g = x.geometry(window);
        // Mapped, full size and above must hold in the same look; one after the other would not
        // do.
        return g.mapped && g.width == GetSystemMetrics(SM_CXSCREEN) && g.height == GetSystemMetrics(SM_CYSCREEN) &&
               std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
    };
    bool reached = false;
    for (int i = 0; i < 40 && !reached; ++i) {
        reached = full_and_above();
        if (!reached) usleep(50000);
    }
    EXPECT_TRUE(reached);
    // There is no fixture here, so the test unloads its form itself.
    form.Unload();
}

TEST_F(RuntimeWindow, CallsOnWindowsThatDoNotExistFailQuietly) {
    HWND nothing = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234567));
    EXPECT_FALSE(SetWindowPos(nothing, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_FALSE(SetWindowPos(nullptr, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW));
    EXPECT_EQ(GetDC(nothing), nullptr);
    // Xlib's default error handler ends the program when a request names a bad window, so getting
    // this far is part of the check.
    EXPECT_TRUE(form.IsLoaded());  // still here
}

TEST(WindowManager, TheCursorCountGoesUpAndDownByOne) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    // The count belongs to the process and may not start at 0, so the results are compared with
    // the start. The two hides and two shows cancel out.
    int start = pelandra::x11::cursor_display_count();
    EXPECT_EQ(ShowCursor(FALSE), start - 1);
    EXPECT_EQ(ShowCursor(FALSE), start - 2);
    EXPECT_EQ(ShowCursor(TRUE), start - 1);
    EXPECT_EQ(ShowCursor(TRUE), start);
}

TEST(WindowManager, TheScreenSaverRunningFlagIsRememberedWithItsPreviousState) {
    // 77 is neither of the flag's states, so reading 0 afterwards proves that the call filled it
    // in.
    DWORD previous = 77;
    EXPECT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 1, &previous, 0));
    EXPECT_EQ(previous, 0u);
    EXPECT_TRUE(pelandra::x11::screen_saver_running());
    EXPECT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 0, &previous, 0));
    EXPECT_EQ(previous, 1u);
    EXPECT_FALSE(pelandra::x11::screen_saver_running());
    // The previous state is optional: with null the flag is still set.
    EXPECT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 1, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoA(98, 0, nullptr, 0));
    // The flag stays set beyond the test, and the first check above relies on finding it off.
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 0, nullptr, 0);
}

}  // namespace
