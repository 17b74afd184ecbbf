#include "saver/hack_mode.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/forms.h"
#include "platform/win32.h"
#include "saver/frame_rate_label.h"
#include "saver/frmSaver.h"
#include "saver/hack_options.h"
#include "saver/run_heart_amount.h"

namespace {

// The scene with the frame rate over it when asked for.
class HostedSaver final : public frmSaver {
public:
    void ShowFrameRate(bool bShow) { m_bShowFrameRate = bShow; }

protected:
    void FrameShown() override {
        if (!m_bShowFrameRate) return;
        const std::int32_t lHeight = UnitsToPixels(ScaleHeight(), Screen.TwipsPerPixelY());
        m_cFrameRate.FrameShown(hDC(), lHeight, GetTickCount());
    }

private:
    bool m_bShowFrameRate = false;
    FrameRateLabel m_cFrameRate;
};

[[noreturn]] void end_with(int iStatus) {
    std::fflush(nullptr);
    std::exit(iStatus);
}

HWND window_handle(std::uint32_t lId) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(lId)); }

// The window a hack draws in when no -window-id names one: the one the
// daemon gives in the environment, else the whole screen. A value that is no
// window id goes to the whole screen, as with the daemon's own display
// modes; one written as an id that no window can have ends the program, as
// those modes end on it; both are said on the error stream.
HWND window_from_environment() {
    const EnvironmentWindow given = ReadEnvironmentWindow(std::getenv("XSCREENSAVER_WINDOW"));
    switch (given.kind) {
        case EnvironmentWindow::Kind::Absent: return nullptr;
        case EnvironmentWindow::Kind::Window: return window_handle(given.id);
        case EnvironmentWindow::Kind::NotAnId:
            std::fprintf(stderr,
                         "pelandra: $XSCREENSAVER_WINDOW is \"%s\", not a window id; drawing on the root window\n",
                         given.text.c_str());
            return nullptr;
        case EnvironmentWindow::Kind::NoWindow:
            std::fprintf(stderr, "pelandra: $XSCREENSAVER_WINDOW is \"%s\": there is no window of that id to draw in\n",
                         given.text.c_str());
            end_with(1);
    }
    return nullptr;
}

std::string window_name(HWND hWindow) {
    if (hWindow == nullptr) return "the root window";
    char sName[32];
    std::snprintf(sName, sizeof sName, "0x%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hWindow)));
    return std::string("window ") + sName;
}

}  // namespace

void RunHack(const std::vector<std::string>& words) {
    const HackOptions options = ParseHackOptions(words);
    switch (options.action) {
        case HackOptions::Action::Help: std::fputs(HackUsage().c_str(), stdout); end_with(0);
        case HackOptions::Action::Version: std::fputs(HackVersion().c_str(), stdout); end_with(0);
        case HackOptions::Action::Fail:
            std::fprintf(stderr, "pelandra: %s\n\n%s", options.error.c_str(), HackUsage().c_str());
            end_with(1);
        case HackOptions::Action::Run: break;
    }
    for (const std::string& sWarning : options.warnings) std::fprintf(stderr, "pelandra: %s\n", sWarning.c_str());
    if (options.hearts) SetRunHeartAmount(*options.hearts);

    // Lives until the program ends, which happens inside Load.
    static HostedSaver s_frmHosted;
    s_frmHosted.ShowFrameRate(options.show_fps);
    HWND hWindow = nullptr;
    HostWindowResult result;
    if (options.window_id) {
        hWindow = window_handle(*options.window_id);
        result = HostFormInWindow(s_frmHosted, hWindow);
    } else if (options.own_window) {
        result = HostFormInOwnWindow(s_frmHosted, App.Title());
    } else {
        hWindow = window_from_environment();
        result = HostFormInWindow(s_frmHosted, hWindow);
    }
    if (result == HostWindowResult::NoDisplay) {
        std::fputs("pelandra: cannot open the X display; is DISPLAY set?\n", stderr);
        end_with(1);
    }
    if (result == HostWindowResult::NoSuchWindow) {
        const char* sFrom = options.window_id || options.own_window ? "" : " ($XSCREENSAVER_WINDOW)";
        std::fprintf(stderr, "pelandra: there is no %s%s to draw in\n", window_name(hWindow).c_str(), sFrom);
        end_with(1);
    }
    // Builds the scene and runs it; the program ends from inside, when the
    // host ends it or its window goes. The session around a full-screen
    // scene never starts here: the cursor is not hidden (that is StartSaver's
    // step), the previous-instance test is not run, the platform id and the
    // password flag are not read, so password mode, and with it the system
    // keys and the top-most switch, stays off; the taskbar switch finds no
    // window of this program's; no input reaches the scene, so EndSaver and
    // the tell-a-friend step after it are never reached; and a failure ends
    // through EndInHostWindow (FatalMessage).
    s_frmHosted.Load();
    End();
}
