#include "saver/frmSaver.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/forms/host_window.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/frame_pacer.h"
#include "saver/mScreenSaver.h"
#include "saver/mSettings.h"
#include "saver/mShared.h"
#include "saver/run_heart_amount.h"

namespace {
// The part of a monitor that lies within a window of this size; empty when
// none does.
SceneViewport Within(const DisplayMonitor& tMonitor, std::int32_t lWidth, std::int32_t lHeight) {
    const std::int32_t lLeft = std::max(tMonitor.left, 0);
    const std::int32_t lTop = std::max(tMonitor.top, 0);
    const std::int32_t lRight = std::min(tMonitor.left + tMonitor.width, lWidth);
    const std::int32_t lBottom = std::min(tMonitor.top + tMonitor.height, lHeight);
    if (lRight <= lLeft || lBottom <= lTop) return SceneViewport{};
    return SceneViewport{lLeft, lTop, lRight - lLeft, lBottom - lTop,
                         SceneScale::ForWindow(lRight - lLeft, lBottom - lTop, tMonitor.dots_per_inch)};
}

bool Contains(const SceneViewport& tOuter, const SceneViewport& tInner) {
    return tInner.lX >= tOuter.lX && tInner.lY >= tOuter.lY && tInner.lX + tInner.lWidth <= tOuter.lX + tOuter.lWidth &&
           tInner.lY + tInner.lHeight <= tOuter.lY + tOuter.lHeight;
}
}  // namespace

frmSaver::frmSaver() {
    // Never shown, as the window has no border; tools and compositor rules
    // find the session's window by it.
    SetCaption("Pelandra");
    SetClassName("PelandraSaver");
    SetBorderStyle(BorderStyle::Borderless);
    SetBackColor(0x80000006u);  // the system's window-frame colour
    SetWindowState(WindowState::Maximized);
}

void frmSaver::Form_Load() {
    try {
        BuildScene();
    } catch (const rt::RuntimeError&) {
        ShowSceneFailure();
        return;
    } catch (const std::bad_alloc&) {
        ShowSceneFailure();
        return;
    }
    RunAnimation();
}

void frmSaver::BuildScene() {
    // The session covers the whole desktop, every monitor of it.
    SetWidth(Screen.DesktopWidth());
    SetHeight(Screen.DesktopHeight());
    SetWindowState(WindowState::Maximized);

    const std::int32_t lWidth = UnitsToPixels(Screen.DesktopWidth(), Screen.TwipsPerPixelX());
    const std::int32_t lHeight = UnitsToPixels(Screen.DesktopHeight(), Screen.TwipsPerPixelY());

    ReadSetting("settings", "scHeartAmt", g_sHeartAmount, SettingsFilePath());
    ApplyRunHeartAmount(g_sHeartAmount);

    if (Dir(AssetFolderPath() + "background.bmp") != "background.bmp") {
        // Returns only when the end of the session was refused; set-up then
        // goes on as far as it can.
        FatalMessage(*this, MissingFilesMessage());
    }

    BuildScenes(lWidth, lHeight);

    EnableSystemKeys(false);
    SetTopmost(*this, true);
    HideTaskbar(true);

    Show();
    Refresh();
}

std::vector<SceneViewport> frmSaver::Viewports(std::int32_t lWidth, std::int32_t lHeight) {
    std::vector<SceneViewport> tViewports;
    for (const DisplayMonitor& tMonitor : Screen.Monitors()) {
        const SceneViewport tViewport = Within(tMonitor, lWidth, lHeight);
        if (tViewport.lWidth == 0) continue;
        // A monitor that shows a part of another one (a mirrored output)
        // shows that one's scene.
        if (std::any_of(tViewports.begin(), tViewports.end(),
                        [&](const SceneViewport& tKnown) { return Contains(tKnown, tViewport); }))
            continue;
        tViewports.push_back(tViewport);
    }
    if (tViewports.empty()) {
        tViewports.push_back(SceneViewport::WholeWindow(lWidth, lHeight, LogicalDotsPerInch(hWnd())));
    }
    return tViewports;
}

void frmSaver::BuildScenes(std::int32_t lWidth, std::int32_t lHeight) {
    for (const SceneViewport& tViewport : Viewports(lWidth, lHeight)) {
        m_cScenes.push_back(std::make_unique<SaverScene>(*this));
        m_cScenes.back()->BuildStage(tViewport);
    }
}

bool frmSaver::WindowSizeChanged() const {
    return HostWindowSizeChanges() != m_lHostSizeChanges ||
           UnitsToPixels(ScaleWidth(), Screen.TwipsPerPixelX()) != m_lWindowWidth ||
           UnitsToPixels(ScaleHeight(), Screen.TwipsPerPixelY()) != m_lWindowHeight;
}

void frmSaver::RebuildStage() {
    ReleaseScene();
    SetWidth(Screen.DesktopWidth());
    SetHeight(Screen.DesktopHeight());
    BuildScenes(UnitsToPixels(Screen.DesktopWidth(), Screen.TwipsPerPixelX()),
                UnitsToPixels(Screen.DesktopHeight(), Screen.TwipsPerPixelY()));
}

void frmSaver::RunAnimation() {
    try {
        HDC hScreenDC = hDC();
        PrepareAnimation(hScreenDC);
        // Frames at fixed times on the monotonic clock; the wait runs the
        // window's events, and with them the end of the session.
        FramePacer cPacer(kFramePeriodNanoseconds);
        for (;;) {
            for (const auto& cScene : m_cScenes) cScene->RunFrame(hScreenDC);
            FrameShown();
            cPacer.WaitForNextFrame();
            // A window whose size changes (a host's window that its owner
            // resizes) gets the scenes built afresh at its new size.
            if (WindowSizeChanged()) {
                RebuildStage();
                PrepareAnimation(hScreenDC);
            }
        }
    } catch (const rt::RuntimeError&) {
        ShowSceneFailure();
    } catch (const std::bad_alloc&) {
        // The rebuild at a new size can run out of memory as set-up can.
        ShowSceneFailure();
    }
}

void frmSaver::ShowSceneFailure() {
    // Nothing draws the scene after a failure, and a scene that took all the
    // memory there is (thousands of hearts) would leave the message none to
    // show in: it is let go first. The window keeps what it shows.
    ReleaseScene();
    FatalMessage(*this, MissingFilesMessage());
}

void frmSaver::PrepareAnimation(HDC hScreenDC) {
    m_lWindowWidth = UnitsToPixels(ScaleWidth(), Screen.TwipsPerPixelX());
    m_lWindowHeight = UnitsToPixels(ScaleHeight(), Screen.TwipsPerPixelY());
    m_lHostSizeChanges = HostWindowSizeChanges();
    for (const auto& cScene : m_cScenes) cScene->PrepareAnimation(hScreenDC);
}

void frmSaver::ReleaseScene() { m_cScenes.clear(); }

void frmSaver::Form_Unload(std::int16_t&) { ReleaseScene(); }

// Which key it was makes no difference, and the same goes for the mouse button below.
void frmSaver::Form_KeyDown(std::int16_t, std::int16_t) { EndSaver(*this); }

void frmSaver::Form_MouseDown(std::int16_t, std::int16_t, float, float) { EndSaver(*this); }

// As the system's own savers do: a program that comes to the foreground
// during the session (a notification, a program a timer starts) would get the
// keys while the saver stayed over the desktop, so the session ends as on a
// key.
void frmSaver::Form_LostForeground() {
    if (!InHostWindow()) EndSaver(*this);
}

// Unlike a key or a click, a move does not call EndSaver directly; its position is handed to
// PointerMoved.
void frmSaver::Form_MouseMove(std::int16_t, std::int16_t, float X, float Y) { PointerMoved(*this, X, Y); }
