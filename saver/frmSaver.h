// The full-screen window of a saver session: on each monitor a whole scene of
// its own (saver/saver_scene.h), a tiled background, rising heart assemblies,
// a logo in the bottom-right corner and a title at the top centre. Loading the
// window builds the scenes and runs the animation until the session ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "saver/saver_scene.h"
#include "saver/scene_viewport.h"

class frmSaver : public Form {
public:
    frmSaver();

    // The animation loop; returns only through its error path.
    void RunAnimation();

    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;
    void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override;

    // The scenes, one per monitor (or one for the whole window), for tools
    // and tests that look at them.
    std::int32_t SceneCount() const { return static_cast<std::int32_t>(m_cScenes.size()); }
    const SaverScene& Scene(std::int32_t i) const { return *m_cScenes.at(static_cast<std::size_t>(i)); }
    // The first scene's: the number of heart assemblies, heart, ribbon and
    // caption i (1..N), the logo, the title, the back buffer and where in the
    // window it is drawn and at which scale.
    std::int32_t HeartCount() const { return m_cScenes.empty() ? 0 : Scene(0).HeartCount(); }
    const cSprite& Heart(std::int32_t i) const { return Scene(0).Heart(i); }
    const cSprite& Ribbon(std::int32_t i) const { return Scene(0).Ribbon(i); }
    const cSprite& Caption(std::int32_t i) const { return Scene(0).Caption(i); }
    const cSprite& Logo() const { return Scene(0).Logo(); }
    const cSprite& Title() const { return Scene(0).Title(); }
    cBitmap* BackBuffer() const { return m_cScenes.empty() ? nullptr : Scene(0).BackBuffer(); }
    const SceneViewport& Viewport() const { return Scene(0).Viewport(); }

protected:
    // Runs after each frame has reached the window, before the frame wait.
    virtual void FrameShown() {}

private:
    // One whole scene for each monitor the window covers.
    std::vector<std::unique_ptr<SaverScene>> m_cScenes;
    // The window's inner size in pixels when the loop took it.
    std::int32_t m_lWindowHeight = 0;
    std::int32_t m_lWindowWidth = 0;
    // The lent window's count of size changes when the loop took its size.
    unsigned long m_lHostSizeChanges = 0;

    void BuildScene();
    // A scene for each monitor of the window, each at its scale.
    void BuildScenes(std::int32_t lWidth, std::int32_t lHeight);
    // The parts of a window of this size that the scenes fill: each monitor
    // within it, or the whole window when it covers none.
    std::vector<SceneViewport> Viewports(std::int32_t lWidth, std::int32_t lHeight);
    // Whether the window's inner size is no longer the one the loop took, or
    // a lent window has been resized since.
    bool WindowSizeChanged() const;
    // The scenes released and built again at the desktop's size now.
    void RebuildStage();
    void PrepareAnimation(HDC hScreenDC);
    void ReleaseScene();
    // The error path of set-up and of the loop: the missing-files message.
    void ShowSceneFailure();
};
