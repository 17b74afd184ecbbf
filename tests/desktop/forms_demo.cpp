// A small program with one control of every kind, driven by the desktop
// tests as a person would use it. It reports what its handlers see on its
// standard output, one line per event.
//
//   forms_demo controls     the window with every control
//   forms_demo fullscreen   a borderless maximized window, the cursor hidden
//   forms_demo paint <id>   copies a pattern onto the window <id> and ends
//   forms_demo message      a warning message box
//   forms_demo topmost      the controls window, made top-most
//   forms_demo monitors     prints the desktop's size and its monitors, ends
#include <cstdio>
#include <cstdlib>
#include <string>

#include "embedded/kDemoBmp.h"
#include "embedded/kDemoGif.h"
#include "embedded/kDemoPng.h"
#include "platform/forms.h"
#include "platform/win32.h"

namespace {

// Picks a mode from the first argument, then either does one job and ends (paint, message,
// monitors) or shows one of two forms and handles events. Form handlers and mode branches alike
// report through this function, which flushes after each line because output to a pipe is
// otherwise held back in a buffer. The window modes print "ready" with the window's handle only
// after Show, so a reader that waits for that line can use the handle at once.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Line breaks inside a text would split its report line.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The starting text of TextMulti, "one" and "two" with a CR LF between them, comes out as
        // ten characters on one line: 3 + 2 + 2 + 3.
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Decimal, the form in which paint() reads a handle back.
std::string handle_text(HWND window) { return std::to_string(reinterpret_cast<std::uintptr_t>(window)); }

class FrmControls final : public Form {
public:
    FrmControls() {
        SetCaption("Forms Demo");
        SetClassName("PelandraDemo");
        SetBorderStyle(BorderStyle::FixedSingle);
        SetBackColor(0xFFFFFF);
        SetClientSize(400, 300);
        SetStartUpPosition(StartUpPosition::CenterScreen);
        SetIcon(kDemoPng);
        // Rows give left, top, width and height, but Line1 gives its two end points. The rows that
        // name Frame1 count from the frame's corner: TextMulti ends at 16 + 170 = 186 and 50 + 40
        // = 90, inside the frame's 200 by 100.
        SetLayout({
            {TextShort, 8, 8, 120, 19},
            {TextLocked, 136, 8, 40, 19},
            {VScrollDemo, 184, 8, 17, 100},
            {LabelAmp, 8, 40, 160, 34},
            {Frame1, 8, 120, 200, 100},
            {TextInner, 16, 24, 120, 19, &Frame1},
            {TextMulti, 16, 50, 170, 40, &Frame1},
            {Line1, 8, 230, 390, 230},
            {CmdOk, 216, 260, 80, 25},
            {CmdClose, 304, 260, 80, 25},
            {Picture1, 216, 8, 16, 12},
            {ImageDemo, 216, 40, 16, 12},
            {ImageBmp, 240, 40, 16, 12},
        });
        SetTabOrder({&TextShort, &TextInner, &TextMulti, &CmdOk, &CmdClose, &VScrollDemo, &TextLocked, &Picture1});
        TextShort.SetMaxLength(5);
        TextLocked.SetLocked(true);
        TextLocked.SetAlignment(Alignment::Center);
        // Matches the scroll bar's starting value below, as no Change handler exists yet to copy
        // it.
        TextLocked.SetText("10");
        TextMulti.SetMultiLine(true);
        TextMulti.SetText("one\r\ntwo");
        // In a caption a single ampersand marks the access key, so a literal one is doubled.
        LabelAmp.SetCaption("friends && family");
        LabelAmp.SetBackColor(0xFFFFFF);
        LabelAmp.SetFontBold(true);
        Picture1.SetPicture(kDemoGif);
        ImageDemo.SetPicture(kDemoPng);
        ImageBmp.SetPicture(kDemoBmp);
        VScrollDemo.SetMin(1);
        VScrollDemo.SetMax(20);
        VScrollDemo.SetValue(10);
        // Assigned after the range and value are set, so that setting them up cannot print a
        // "change" line. Moving from 10 to 11 puts "11" in TextLocked, then prints "change 11".
        VScrollDemo.Change = [this] {
            TextLocked.SetText(std::to_string(VScrollDemo.Value()));
            say("change " + std::to_string(VScrollDemo.Value()));
        };
        CmdOk.SetCaption("OK @ here");
        CmdOk.Click = [this] { say("click ok " + TextShort.Text() + "|" + TextInner.Text()); };
        CmdClose.SetCaption("Close");
        CmdClose.Click = [this] { Unload(); };
    }

    void Form_Load() override { say("load"); }
    // Cancel stays as it came; a nonzero value would keep the form loaded.
    void Form_Unload(std::int16_t& Cancel) override {
        (void)Cancel;
        say("unload " + TextShort.Text() + "|" + TextInner.Text() + "|" + escaped(TextMulti.Text()));
    }

    TextBox TextShort, TextLocked, TextInner, TextMulti;
    Label LabelAmp;
    Frame Frame1;
    Line Line1;
    CommandButton CmdOk, CmdClose;
    PictureBox Picture1;
    Image ImageDemo, ImageBmp;
    VScrollBar VScrollDemo;
};

class FrmFull final : public Form {
public:
    FrmFull() {
        SetBorderStyle(BorderStyle::Borderless);
        SetBackColor(vbWindowFrame);
        SetClassName("PelandraFull");
    }
    void Form_Load() override {
        SetWidth(Screen.Width());
        SetHeight(Screen.Height());
        SetWindowState(WindowState::Maximized);
    }
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override {
        say("keydown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
    void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override {
        // The casts drop the fraction, so 12.7 is reported as 12 and the fields stay whole
        // numbers.
        say("mousedown " + std::to_string(Button) + " " + std::to_string(Shift) + " " +
            std::to_string(static_cast<int>(X)) + " " + std::to_string(static_cast<int>(Y)));
    }
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override {
        say("mousemove " + std::to_string(Button) + " " + std::to_string(Shift) + " " +
            std::to_string(static_cast<int>(X)) + " " + std::to_string(static_cast<int>(Y)));
    }
};

// A 4 x 3 pattern of distinct colours at (2, 1) of the target.
int paint(const char* id_text) {
    // Text that does not begin with a number gives 0, a null handle.
    HWND target = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(id_text, nullptr, 10)));
    FrmControls loaded;  // the forms runtime opens the display
    // Runs Form_Load without showing the window, so "load" is printed ahead of the "painted" line.
    loaded.Load();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context, since a new memory context holds a monochrome bitmap and
    // would yield another of that kind.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int y = 0; y < 3; ++y) {
        // Red runs from 10 to 130 with x and green from 20 to 140 with y, so the last pixel, (3,
        // 2), is RGB(130, 140, 200).
        for (int x = 0; x < 4; ++x) SetPixel(memory, x, y, RGB(40 * x + 10, 60 * y + 20, 200));
    }
    ReleaseDC(nullptr, screen);
    HDC window = GetDC(target);
    // Pattern pixel (3, 2) lands on (5, 3) of the target.
    BOOL copied = BitBlt(window, 2, 1, 4, 3, memory, 0, 0, SRCCOPY);
    ReleaseDC(target, window);
    // The bitmap must be out of the context before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    // A failed copy shows only in this line; the exit status is 0 either way.
    say(std::string("painted ") + (copied ? "1" : "0"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    App.SetTitle("Forms Demo Title");
    std::string mode = argc > 1 ? argv[1] : "controls";
    // Without an id, "paint" falls through to the controls window, as does an unknown mode.
    if (mode == "paint" && argc > 2) return paint(argv[2]);
    if (mode == "message") {
        MsgBox("Something & @ went wrong.", vbExclamation);
        say("message closed");
        return 0;
    }
    if (mode == "monitors") {
        // The first pair is converted from twips to pixels, so it can be compared with the second
        // pair, which is in pixels already: at 15 twips a pixel, 28800 becomes 1920.
        say("desktop " + std::to_string(UnitsToPixels(Screen.DesktopWidth(), Screen.TwipsPerPixelX())) + " " +
            std::to_string(UnitsToPixels(Screen.DesktopHeight(), Screen.TwipsPerPixelY())) + " " +
            std::to_string(GetSystemMetrics(SM_CXVIRTUALSCREEN)) + " " +
            std::to_string(GetSystemMetrics(SM_CYVIRTUALSCREEN)) + " " +
            std::to_string(GetSystemMetrics(SM_CMONITORS)));
        for (const DisplayMonitor& m : Screen.Monitors())
            say("monitor " + std::to_string(m.left) + " " + std::to_string(m.top) + " " + std::to_string(m.width) +
                " " + std::to_string(m.height) + " " + std::to_string(m.dots_per_inch));
        return 0;
    }
    if (mode == "fullscreen") {
        static FrmFull full;
        ShowCursor(FALSE);
        full.Show();
        full.Refresh();
        // This second ShowCursor call is there for its result, the display count: starting from 0,
        // the two calls leave -2.
        say("ready " + handle_text(full.hWnd()) + " " + std::to_string(ShowCursor(FALSE)));
        // The loop has no exit, so main does not return from this mode.
        for (;;) WaitForEvents(0.02);
    }
    static FrmControls controls;
    controls.Show();
    if (mode == "topmost") {
        // The two flags make the zero position and size ignored. The result is printed before
        // "ready".
        BOOL done = SetWindowPos(controls.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        say(std::string("topmost ") + (done ? "1" : "0"));
    }
    say("ready " + handle_text(controls.hWnd()));
    // Handles events until the loop finishes; only then does "ended" appear.
    RunMessageLoop();
    say("ended");
    return 0;
}
