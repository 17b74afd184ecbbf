#include "saver/saver_scene.h"

#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/mSettings.h"
#include "saver/mShared.h"

namespace {
constexpr std::int32_t kTransparentGreen = 0x00FF00;

// The whole number nearest to r * scale, halves to the even neighbour.
std::int32_t RoundedDraw(double dValue) { return rt::CLng(dValue); }
}  // namespace

void SaverScene::BuildStage(const SceneViewport& tViewport) {
    if (!tViewport.cScale.IsOne()) {
        if (BuildStageAtScale(tViewport)) return;
        // A picture drawn for this scale is missing or unreadable: the
        // scene gets scale 1, whose pictures every installation has.
        ReleaseScene();
    }
    SceneViewport tAtOne = tViewport;
    tAtOne.cScale = SceneScale();
    BuildStageAtScale(tAtOne);
}

bool SaverScene::BuildStageAtScale(const SceneViewport& tViewport) {
    m_tViewport = tViewport;
    m_lScreenWidth = tViewport.lWidth;
    m_lScreenHeight = tViewport.lHeight;
    const SceneScale& cScale = tViewport.cScale;
    const std::int32_t lWidth = tViewport.lWidth;
    const std::int32_t lHeight = tViewport.lHeight;
    const std::string sAssets = AssetFolderPath();
    m_cTile = std::make_unique<cTile>();
    m_cTile->Initialise(&m_oWindow);
    m_cTile->Filename(sAssets + cScale.PictureName("background.bmp"));
    if (!m_cTile->HasPicture()) {
        if (!cScale.IsOne()) return false;
        // A background that is there but is no picture would leave the
        // screen untiled; it is as broken an installation as a missing file.
        rt::Raise(rt::ErrorKind::FileNotFound);
    }

    m_cBackBuffer = std::make_unique<cBitmap>();
    m_cBackBuffer->CreateAtSize(lWidth, lHeight);
    m_cTile->TileDC(m_cBackBuffer->hDC(), lWidth, lHeight);

    // At scale 1 a sheet that did not load shows only when the loop first
    // draws it, as the missing-files message; at any other scale it sends
    // the window back to scale 1.
    const auto SheetLoaded = [&](Sheet& cSheet, const char* sName, std::int32_t lXCount, std::int32_t lYCount) {
        return LoadSpriteSheet(cSheet, sAssets + cScale.PictureName(sName), lXCount, lYCount, kTransparentGreen) ||
               cScale.IsOne();
    };
    if (!SheetLoaded(m_cHeartBitmaps, "heartballon.bmp", 6, 1)) return false;
    if (!SheetLoaded(m_cRibbonBitmaps, "ribbon.bmp", 1, 1)) return false;
    if (!SheetLoaded(m_cCaptionBitmaps, "caption.bmp", 1, 7)) return false;

    // The count runs in 16 bits: an amount of 32767 or more overflows it.
    // It is taken before the lists are sized, so an amount that the count
    // refuses is refused at once, not after lists of its size were filled.
    const std::int16_t iLast = rt::CInt(g_sHeartAmount);
    if (iLast == 32767) rt::Raise(rt::ErrorKind::Overflow);

    // A negative amount cannot size a list: it gives no heart assemblies, the
    // same as the 0 that the count below then runs through.
    const std::int32_t lCount = rt::CLng(g_sHeartAmount);
    const std::int32_t lEntries = lCount > 0 ? lCount : 0;
    for (auto* list : {&m_cHearts, &m_cRibbons, &m_cCaptions}) {
        list->clear();
        list->resize(static_cast<std::size_t>(lEntries) + 1);
    }
    for (std::int16_t i = 1; i <= iLast; i = rt::Add16(i, 1)) {
        CreateSprite(m_cHeartBitmaps, m_cHearts[static_cast<std::size_t>(i)]);
        CreateSprite(m_cRibbonBitmaps, m_cRibbons[static_cast<std::size_t>(i)]);
        CreateSprite(m_cCaptionBitmaps, m_cCaptions[static_cast<std::size_t>(i)]);
    }

    if (!SheetLoaded(m_cLogoBitmaps, "logo.bmp", 1, 1)) return false;
    CreateSprite(m_cLogoBitmaps, m_cLogo);
    if (!SheetLoaded(m_cTitleBitmaps, "title.bmp", 1, 1)) return false;
    CreateSprite(m_cTitleBitmaps, m_cTitle);
    return true;
}

bool SaverScene::LoadSpriteSheet(Sheet& cSheet, const std::string& sPath, std::int32_t lXCount, std::int32_t lYCount,
                                 std::int32_t lTransColor) {
    cSheet = std::make_shared<cSpriteBitmaps>();
    return cSheet->CreateFromFile(sPath, lXCount, lYCount, "", lTransColor);
}

void SaverScene::CreateSprite(const Sheet& cSheet, Sprite& cNewSprite) {
    cNewSprite = std::make_unique<cSprite>();
    cNewSprite->SpriteData(cSheet);
    cNewSprite->Create(m_oWindow.hDC());
}

void SaverScene::ResetHeart(cSprite& cHeart, cSprite& cCaption) {
    const std::int32_t W = m_lScreenWidth;
    const std::int32_t H = m_lScreenHeight;

    cHeart.XDir(0);
    cHeart.YDir(0);
    cHeart.Cell(0);
    cCaption.Cell(0);
    while (cCaption.Cell() == 0) {
        rt::Randomize();
        cCaption.Cell(RoundedDraw(static_cast<double>(rt::Rnd() * 7.0f)));
    }
    while (cHeart.Cell() == 0) {
        rt::Randomize();
        cHeart.Cell(RoundedDraw(static_cast<double>(rt::Rnd() * 6.0f)));
    }
    while (cHeart.YDir() == 0) {
        rt::Randomize();
        cHeart.YDir(RoundedDraw(static_cast<double>(rt::Rnd() * -4.0f)));
    }
    cHeart.X(RoundedDraw(static_cast<double>(rt::Rnd()) * static_cast<double>(rt::Sub32(W, cHeart.Width()))));
    const float fStartDepth = static_cast<float>(m_tViewport.cScale.StartDepth());
    cHeart.Y(rt::Add32(RoundedDraw(static_cast<double>(rt::Rnd() * fStartDepth)), H));
    cHeart.Active(true);
}

void SaverScene::PrepareAnimation(HDC hScreenDC) {
    const std::int32_t N = HighestEntry();
    m_lScreenWidth = m_tViewport.lWidth;
    m_lScreenHeight = m_tViewport.lHeight;
    m_iCellTicks.assign(static_cast<std::size_t>(N) + 1, 0);
    m_lRiseCarry.assign(static_cast<std::size_t>(N) + 1, 0);

    for (std::int32_t i = 1; i <= N; ++i) {
        m_cHearts[i]->Active(true);
        m_cRibbons[i]->Active(true);
        m_cCaptions[i]->Active(true);
        m_cRibbons[i]->Cell(1);
        ResetHeart(*m_cHearts[i], *m_cCaptions[i]);
    }

    m_cLogo->Cell(1);
    m_cLogo->X(rt::Sub32(m_lScreenWidth, m_cLogo->Width()));
    m_cLogo->Y(rt::Sub32(m_lScreenHeight, m_cLogo->Height()));
    m_cTitle->X(rt::Div32(rt::Sub32(m_lScreenWidth, m_cTitle->Width()), 2));
    m_cTitle->Y(0);

    m_cBackBuffer->RenderBitmap(hScreenDC, m_tViewport.lX, m_tViewport.lY, SRCCOPY);
}

void SaverScene::RunFrame(HDC hScreenDC) {
    const HDC hStageDC = m_cBackBuffer->hDC();
    const std::int32_t N = HighestEntry();
    const SceneScale& cScale = m_tViewport.cScale;
    const std::int32_t lOriginX = m_tViewport.lX;
    const std::int32_t lOriginY = m_tViewport.lY;

    for (std::int32_t i = 1; i <= N; ++i) {
        std::int16_t& iTicks = m_iCellTicks[static_cast<std::size_t>(i)];
        if (iTicks > 3) {
            cSprite& cHeart = *m_cHearts[i];
            cHeart.Cell(rt::Add32(cHeart.Cell(), 1));
            if (cHeart.Cell() > 6) cHeart.Cell(1);
            iTicks = 0;
        }
        iTicks = rt::Add16(iTicks, 1);
    }

    // The places first: they come from the sprites' own numbers and the
    // random draws alone, never from the stage, and the restores below go
    // by where each sprite was drawn, so working them out before the
    // restores changes nothing that is drawn.
    for (std::int32_t i = 1; i <= N; ++i) {
        cSprite& cHeart = *m_cHearts[i];
        cSprite& cRibbon = *m_cRibbons[i];
        cSprite& cCaption = *m_cCaptions[i];
        // YDir is the speed at scale 1 (XDir stays 0: hearts rise straight up).
        cHeart.X(rt::Add32(cHeart.X(), cHeart.XDir()));
        cHeart.Y(rt::Add32(cHeart.Y(), cScale.Rise(cHeart.YDir(), m_lRiseCarry[static_cast<std::size_t>(i)])));
        cRibbon.X(rt::Add32(cHeart.X(), cScale.RibbonLeft()));
        cRibbon.Y(rt::Sub32(rt::Add32(cHeart.Y(), cHeart.Height()), cScale.RibbonOverlap()));
        cCaption.X(rt::Sub32(cRibbon.X(), rt::Div32(rt::Sub32(cCaption.Width(), cRibbon.Width()), 2)));
        cCaption.Y(rt::Add32(rt::Add32(cRibbon.Y(), cRibbon.Height()), cScale.CaptionGap()));
        if (rt::Add32(cHeart.Y(), cHeart.Height()) < -std::int64_t{cHeart.Height()}) ResetHeart(cHeart, cCaption);
    }
    // The logo and the title stand still. Where no heart assembly was or
    // comes within one of them this frame, its restore, store and draw
    // would put back exactly the pixels that are on the stage: that work is
    // left out.
    const bool bLogoStill = IsUntouched(*m_cLogo, *m_cTitle);
    const bool bTitleStill = IsUntouched(*m_cTitle, *m_cLogo);

    for (std::int32_t i = 1; i <= N; ++i) {
        m_cHearts[i]->RestoreBackground(hStageDC);
        m_cRibbons[i]->RestoreBackground(hStageDC);
        m_cCaptions[i]->RestoreBackground(hStageDC);
    }
    if (!bLogoStill) m_cLogo->RestoreBackground(hStageDC);
    if (!bTitleStill) m_cTitle->RestoreBackground(hStageDC);

    for (std::int32_t i = 1; i <= N; ++i) {
        cSprite& cHeart = *m_cHearts[i];
        cSprite& cRibbon = *m_cRibbons[i];
        cSprite& cCaption = *m_cCaptions[i];
        cHeart.StoreBackground(hStageDC, cHeart.X(), cHeart.Y());
        cRibbon.StoreBackground(hStageDC, cRibbon.X(), cRibbon.Y());
        cCaption.StoreBackground(hStageDC, cCaption.X(), cCaption.Y());
    }
    if (!bLogoStill) m_cLogo->StoreBackground(hStageDC, m_cLogo->X(), m_cLogo->Y());
    if (!bTitleStill) m_cTitle->StoreBackground(hStageDC, m_cTitle->X(), m_cTitle->Y());

    for (std::int32_t i = 1; i <= N; ++i) {
        cSprite& cHeart = *m_cHearts[i];
        cSprite& cRibbon = *m_cRibbons[i];
        cSprite& cCaption = *m_cCaptions[i];
        cHeart.TransparentDraw(hStageDC, cHeart.X(), cHeart.Y(), cHeart.Cell(), false);
        cRibbon.TransparentDraw(hStageDC, cRibbon.X(), cRibbon.Y(), 1, false);
        cCaption.TransparentDraw(hStageDC, cCaption.X(), cCaption.Y(), cCaption.Cell(), false);
    }
    if (!bLogoStill) m_cLogo->TransparentDraw(hStageDC, m_cLogo->X(), m_cLogo->Y(), 1, false);
    if (!bTitleStill) m_cTitle->TransparentDraw(hStageDC, m_cTitle->X(), m_cTitle->Y(), 1, false);

    for (std::int32_t i = 1; i <= N; ++i) {
        m_cHearts[i]->StageToScreen(hScreenDC, hStageDC, lOriginX, lOriginY);
        m_cRibbons[i]->StageToScreen(hScreenDC, hStageDC, lOriginX, lOriginY);
        m_cCaptions[i]->StageToScreen(hScreenDC, hStageDC, lOriginX, lOriginY);
    }
    // Copied to the screen every frame all the same: what covered the
    // window there for a moment (a notice of another program) is gone again
    // within a frame, as it always was.
    m_cLogo->StageToScreen(hScreenDC, hStageDC, lOriginX, lOriginY);
    m_cTitle->StageToScreen(hScreenDC, hStageDC, lOriginX, lOriginY);
}

namespace {
bool Overlap(std::int64_t lX1, std::int64_t lY1, std::int64_t lW1, std::int64_t lH1, std::int64_t lX2, std::int64_t lY2,
             std::int64_t lW2, std::int64_t lH2) {
    return lX1 < lX2 + lW2 && lX2 < lX1 + lW1 && lY1 < lY2 + lH2 && lY2 < lY1 + lH1;
}

// Whether the sprite's restore (where it was drawn) or its store and draw
// (where it is now) reach into the still sprite's rectangle.
bool Reaches(const cSprite& cMoving, const cSprite& cStill) {
    const auto Within = [&](std::int32_t lX, std::int32_t lY) {
        return Overlap(lX, lY, cMoving.Width(), cMoving.Height(), cStill.X(), cStill.Y(), cStill.Width(),
                       cStill.Height());
    };
    return Within(cMoving.X(), cMoving.Y()) || (cMoving.BackgroundStored() && Within(cMoving.DrawX(), cMoving.DrawY()));
}
}  // namespace

bool SaverScene::IsUntouched(const cSprite& cStill, const cSprite& cOther) const {
    // Drawn, with its background stored, where it stands, and copied to the
    // screen from there alone (no earlier place left to repair).
    if (!cStill.BackgroundStored() || cStill.DrawX() != cStill.X() || cStill.DrawY() != cStill.Y() ||
        cStill.PreviousX() != cStill.DrawX() || cStill.PreviousY() != cStill.DrawY()) {
        return false;
    }
    if (Reaches(cOther, cStill)) return false;
    const std::int32_t N = HighestEntry();
    for (std::int32_t i = 1; i <= N; ++i) {
        if (Reaches(*m_cHearts[i], cStill) || Reaches(*m_cRibbons[i], cStill) || Reaches(*m_cCaptions[i], cStill)) {
            return false;
        }
    }
    return true;
}

void SaverScene::ReleaseScene() {
    m_cHearts.clear();
    m_cRibbons.clear();
    m_cCaptions.clear();
    m_cLogo.reset();
    m_cTitle.reset();
    m_cHeartBitmaps.reset();
    m_cRibbonBitmaps.reset();
    m_cCaptionBitmaps.reset();
    m_cLogoBitmaps.reset();
    m_cTitleBitmaps.reset();
    m_cBackBuffer.reset();
    m_cTile.reset();
    m_iCellTicks.clear();
    m_lRiseCarry.clear();
}
