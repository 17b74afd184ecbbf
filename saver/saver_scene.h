// One whole scene of the saver window: the tiled background, the rising heart
// assemblies (balloon, ribbon and caption moved together), the logo in the
// bottom-right corner and the title at the top centre, laid out and drawn for
// one viewport of the window (a monitor, or the whole window) at the
// viewport's scale. The window holds one scene per monitor, so that each
// monitor shows a complete scene of its own size.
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

class SaverScene {
public:
    using Sheet = std::shared_ptr<cSpriteBitmaps>;
    using Sprite = std::unique_ptr<cSprite>;

    // The scene draws into oWindow: its pictures are made for the window's
    // device context and reach it through the viewport's origin.
    explicit SaverScene(Form& oWindow) : m_oWindow(oWindow) {}
    SaverScene(const SaverScene&) = delete;
    SaverScene& operator=(const SaverScene&) = delete;

    // Set-up's steps from the tile to the last sprite, for the viewport: at
    // its scale when every picture drawn for that scale is there, else at
    // scale 1. Raises the run-time errors of set-up.
    void BuildStage(const SceneViewport& tViewport);
    // True when the picture was loaded.
    bool LoadSpriteSheet(Sheet& cSheet, const std::string& sPath, std::int32_t lXCount, std::int32_t lYCount,
                         std::int32_t lTransColor);
    void CreateSprite(const Sheet& cSheet, Sprite& cSprite);
    // Gives a heart assembly a fresh random start below the bottom edge.
    void ResetHeart(cSprite& cHeart, cSprite& cCaption);
    // The loop's preparation: the sprites placed, the whole back buffer
    // copied to the window.
    void PrepareAnimation(HDC hScreenDC);
    // One frame, composed in the back buffer; only the changed rectangles
    // reach the window.
    void RunFrame(HDC hScreenDC);
    void ReleaseScene();

    std::int32_t HeartCount() const { return HighestEntry() < 0 ? 0 : HighestEntry(); }
    const cSprite& Heart(std::int32_t i) const { return *m_cHearts.at(static_cast<std::size_t>(i)); }
    const cSprite& Ribbon(std::int32_t i) const { return *m_cRibbons.at(static_cast<std::size_t>(i)); }
    const cSprite& Caption(std::int32_t i) const { return *m_cCaptions.at(static_cast<std::size_t>(i)); }
    const cSprite& Logo() const { return *m_cLogo; }
    const cSprite& Title() const { return *m_cTitle; }
    cBitmap* BackBuffer() const { return m_cBackBuffer.get(); }
    const SceneViewport& Viewport() const { return m_tViewport; }

private:
    // The same at the viewport's scale alone; false when a picture of that
    // scale could not be loaded.
    bool BuildStageAtScale(const SceneViewport& tViewport);
    std::int32_t HighestEntry() const { return static_cast<std::int32_t>(m_cHearts.size()) - 1; }
    // True when nothing reaches into the still sprite (the logo or the
    // title) this frame: the other still sprite and every heart assembly,
    // where they were drawn and where they now are, lie outside it.
    bool IsUntouched(const cSprite& cStill, const cSprite& cOther) const;

    Form& m_oWindow;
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
    // The size of the scene's screen: its viewport's, in pixels.
    std::int32_t m_lScreenHeight = 0;
    std::int32_t m_lScreenWidth = 0;

    // The part of the window the scene fills and its scale; the stage is
    // built for it.
    SceneViewport m_tViewport;

    // Per heart: frames since it last changed cell (entries 1..N).
    std::vector<std::int16_t> m_iCellTicks;
    // Per heart: the quarter pixels of its rise not yet moved (entries 1..N).
    std::vector<std::int32_t> m_lRiseCarry;
};
