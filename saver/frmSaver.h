// The full-screen window of a saver session: a tiled background, rising heart
// assemblies (balloon, ribbon and caption moved together), a logo in the
// bottom-right corner and a title at the top centre. Loading the window builds
// the scene and runs the animation until the session ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "saver/scene_viewport.h"
#include "sprites/cBitmap.h"
#include "sprites/cSprite.h"
#include "sprites/cSpriteBitmaps.h"
#include "sprites/cTile.h"

class frmSaver : public Form {
public:
    using Sheet = std::shared_ptr<cSpriteBitmaps>;
    using Sprite = std::unique_ptr<cSprite>;

    frmSaver();

    // The animation loop; returns only through its error path.
    void RunAnimation();
    // True when the picture was loaded.
    bool LoadSpriteSheet(Sheet& cSheet, const std::string& sPath, std::int32_t lXCount, std::int32_t lYCount,
                         std::int32_t lTransColor);
    void CreateSprite(const Sheet& cSheet, Sprite& cSprite);
    // Gives a heart assembly a fresh random start below the bottom edge.
    void ResetHeart(cSprite& cHeart, cSprite& cCaption);

    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;
    void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
    void Form_LostForeground() override;

    // The scene, for tools and tests that look at it: the number of heart
    // assemblies, the sprites of assembly i (1..N), the fixed pictures and
    // the back buffer.
    std::int32_t HeartCount() const { return HighestEntry() < 0 ? 0 : HighestEntry(); }
    const cSprite& Heart(std::int32_t i) const { return *m_cHearts.at(static_cast<std::size_t>(i)); }
    const cSprite& Ribbon(std::int32_t i) const { return *m_cRibbons.at(static_cast<std::size_t>(i)); }
    const cSprite& Caption(std::int32_t i) const { return *m_cCaptions.at(static_cast<std::size_t>(i)); }
    const cSprite& Logo() const { return *m_cLogo; }
    const cSprite& Title() const { return *m_cTitle; }
    cBitmap* BackBuffer() const { return m_cBackBuffer.get(); }
    // Where in the window the scene is drawn and at which scale.
    const SceneViewport& Viewport() const { return m_tViewport; }

protected:
    // Runs after each frame has reached the window, before the frame wait.
    virtual void FrameShown() {}

private:
    // Lists hold entries 1..N: index 0 is unused, so heart i, ribbon i and
    // caption i always share one number.
    Sheet m_cHeartBitmaps;
    std::vector<Sprite> m_cHearts;
    Sheet m_cRibbonBitmaps;
    std::vector<Sprite> m_cRibbons;
    Sheet m_cCaptionBitmaps;
    std::vector<Sprite> m_cCaptions;
    Sheet m_cLogoBitmaps;
    Sprite m_cLogo;
    Sheet m_cTitleBitmaps;
    Sprite m_cTitle;
    std::unique_ptr<cBitmap> m_cBackBuffer;
    std::unique_ptr<cTile> m_cTile;
    std::int32_t m_lScreenHeight = 0;
    std::int32_t m_lScreenWidth = 0;
    // The lent window's count of size changes when the loop took its size.
    unsigned long m_lHostSizeChanges = 0;

    // The part of the window the scene fills and its scale; the stage is
    // built for it.
    SceneViewport m_tViewport;

    // Per heart: frames since it last changed cell (entries 1..N).
    std::vector<std::int16_t> m_iCellTicks;
    // Per heart: the quarter pixels of its rise not yet moved (entries 1..N).
    std::vector<std::int32_t> m_lRiseCarry;

    void BuildScene();
    // Set-up's steps from the tile to the last sprite, for the viewport: at
    // its scale when every picture drawn for that scale is there, else at
    // scale 1.
    void BuildStage(const SceneViewport& tViewport);
    // The same at the viewport's scale alone; false when a picture of that
    // scale could not be loaded.
    bool BuildStageAtScale(const SceneViewport& tViewport);
    // The whole window, at its scale.
    SceneViewport WholeWindow(std::int32_t lWidth, std::int32_t lHeight);
    // Whether the window's inner size is no longer the one the loop took, or
    // a lent window has been resized since.
    bool WindowSizeChanged() const;
    // The stage released and built again at the screen's size now.
    void RebuildStage();
    void PrepareAnimation(HDC hScreenDC);
    void RunFrame(HDC hScreenDC, HDC hStageDC);
    void ReleaseScene();
    // The error path of set-up and of the loop: the missing-files message.
    void ShowSceneFailure();
    std::int32_t HighestEntry() const { return static_cast<std::int32_t>(m_cHearts.size()) - 1; }
};
