// The peer that the session benchmark measures the saver against: the same
// scene on the same engine, drawn the way a first attempt would draw it. Every
// frame it copies the whole tiled background into the back buffer again, draws
// every sprite on it and sends the whole screen to its window in one copy,
// where the saver repairs and sends only the rectangles that changed.
//
// Everything else is kept equal, so that the comparison measures only the way
// of drawing: the settings file and pictures beside the program, the same
// number of hearts, the same movement, cell stepping and random restarts, and
// the saver's own frame wait at 50 frames per second.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "sprites/cBitmap.h"
#include "sprites/cSprite.h"
#include "sprites/cSpriteBitmaps.h"
#include "sprites/cTile.h"

class NaiveSaver : public Form {
public:
    NaiveSaver();

    void Form_Load() override;
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;
    void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override;

private:
    using Sheet = std::shared_ptr<cSpriteBitmaps>;

    // One rising heart balloon with its ribbon and caption.
    struct Assembly {
        cSprite heart;
        cSprite ribbon;
        cSprite caption;
        std::int16_t cell_ticks = 0;
    };

    bool BuildScene();
    Sheet LoadSheet(const std::string& sFile, std::int32_t lAcross, std::int32_t lDown);
    void ResetHeart(Assembly& assembly);
    void MoveScene();
    void DrawFrame(HDC hScreenDC);
    void RunAnimation();

    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
    // The tiled background, kept apart so that every frame can start again
    // from it; the back buffer is where each frame is composed.
    cBitmap m_cBackground;
    cBitmap m_cBackBuffer;
    cTile m_cTile;
    Sheet m_cHeartBitmaps;
    Sheet m_cRibbonBitmaps;
    Sheet m_cCaptionBitmaps;
    Sheet m_cLogoBitmaps;
    Sheet m_cTitleBitmaps;
    std::vector<std::unique_ptr<Assembly>> m_assemblies;
    // Made with the scene: a sprite reads the screen size when it is made.
    std::unique_ptr<cSprite> m_cLogo;
    std::unique_ptr<cSprite> m_cTitle;
};
