/*
 * Runs a heart balloon animation by composing every frame in full in an off-screen bitmap.
 * Form_Load has BuildScene measure the screen, tile the background, load the sprite sheets and
 * place the sprites, then hands control to RunAnimation. That loop moves the scene, draws it and
 * waits for the next frame, over and over. MoveScene writes the positions and cells that DrawFrame
 * reads, so moving comes before drawing in each turn. BuildScene must have succeeded first, since
 * DrawFrame uses the logo and title sprites without a null check.
 */
#include "bench/session/naive_saver.h"

#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/frame_pacer.h"
#include "saver/mScreenSaver.h"
#include "saver/mSettings.h"
#include "saver/mShared.h"

namespace {
// Pure green, with the same value whether red or blue comes first, because green is the middle
// byte.
constexpr std::int32_t kTransparentGreen = 0x00FF00;
}  // namespace

NaiveSaver::NaiveSaver() {
    SetCaption("Form1");
    SetClassName("PelandraNaiveSaver");
    SetBorderStyle(BorderStyle::Borderless);
    SetBackColor(0x80000006u);
    SetWindowState(WindowState::Maximized);
}

// A false return from BuildScene and a RuntimeError thrown inside it lead to the same message and
// end.
void NaiveSaver::Form_Load() {
    bool bBuilt = false;
    try {
        bBuilt = BuildScene();
    } catch (const rt::RuntimeError&) {
        bBuilt = false;
    }
    if (!bBuilt) {
        // A benchmark without its pictures measures nothing; it says so and
        // ends instead of drawing an empty screen.
        MsgBox(MissingFilesMessage(), vbExclamation);
        End();
    }
    RunAnimation();
}

void NaiveSaver::Form_KeyDown(std::int16_t, std::int16_t) { End(); }

void NaiveSaver::Form_MouseDown(std::int16_t, std::int16_t, float, float) { End(); }

// Returns null when the file cannot be made into a sheet, so BuildScene can test all five sheets
// together after loading them.
NaiveSaver::Sheet NaiveSaver::LoadSheet(const std::string& sFile, std::int32_t lAcross, std::int32_t lDown) {
    auto cSheet = std::make_shared<cSpriteBitmaps>();
    if (!cSheet->CreateFromFile(AssetFolderPath() + sFile, lAcross, lDown, "", kTransparentGreen)) return nullptr;
    return cSheet;
}

bool NaiveSaver::BuildScene() {
    SetWidth(Screen.Width());
    SetHeight(Screen.Height());
    SetWindowState(WindowState::Maximized);
    // The screen size comes in twips and the scene works in pixels: 28800 twips at 15 per pixel
    // give 1920.
    m_lWidth = rt::Div32(rt::CLng(static_cast<double>(Screen.Width())),
                         rt::CLng(static_cast<double>(Screen.TwipsPerPixelX())));
    m_lHeight = rt::Div32(rt::CLng(static_cast<double>(Screen.Height())),
                          rt::CLng(static_cast<double>(Screen.TwipsPerPixelY())));

    ReadSetting("settings", "scHeartAmt", g_sHeartAmount, SettingsFilePath());
    const std::int32_t lCount = rt::CLng(g_sHeartAmount);

    m_cTile.Initialise(this);
    m_cTile.Filename(AssetFolderPath() + "background.bmp");
    if (!m_cBackground.CreateAtSize(m_lWidth, m_lHeight) || !m_cBackBuffer.CreateAtSize(m_lWidth, m_lHeight))
        return false;
    m_cTile.TileDC(m_cBackground.hDC(), m_lWidth, m_lHeight);

    m_cHeartBitmaps = LoadSheet("heartballon.bmp", 6, 1);
    m_cRibbonBitmaps = LoadSheet("ribbon.bmp", 1, 1);
    m_cCaptionBitmaps = LoadSheet("caption.bmp", 1, 7);
    m_cLogoBitmaps = LoadSheet("logo.bmp", 1, 1);
    m_cTitleBitmaps = LoadSheet("title.bmp", 1, 1);
    if (!m_cHeartBitmaps || !m_cRibbonBitmaps || !m_cCaptionBitmaps || !m_cLogoBitmaps || !m_cTitleBitmaps)
        return false;

    // Every assembly gets the same three sheets. A count of zero or less makes no hearts, and the
    // logo and title are still drawn.
    for (std::int32_t i = 0; i < lCount; ++i) {
        auto assembly = std::make_unique<Assembly>();
        assembly->heart.SpriteData(m_cHeartBitmaps);
        assembly->ribbon.SpriteData(m_cRibbonBitmaps);
        assembly->ribbon.Cell(1);
        assembly->caption.SpriteData(m_cCaptionBitmaps);
        // Only after SpriteData, because ResetHeart reads the heart's width to choose its X.
        ResetHeart(*assembly);
        m_assemblies.push_back(std::move(assembly));
    }
    m_cLogo = std::make_unique<cSprite>();
    m_cLogo->SpriteData(m_cLogoBitmaps);
    m_cLogo->X(rt::Sub32(m_lWidth, m_cLogo->Width()));
    m_cLogo->Y(rt::Sub32(m_lHeight, m_cLogo->Height()));
    m_cTitle = std::make_unique<cSprite>();
    m_cTitle->SpriteData(m_cTitleBitmaps);
    m_cTitle->X(rt::Div32(rt::Sub32(m_lWidth, m_cTitle->Width()), 2));
    m_cTitle->Y(0);

    Show();
    Refresh();
    return true;
}

// The saver's own restart rules: a random caption, first cell and speed, and
// a place below the bottom edge.
void NaiveSaver::ResetHeart(Assembly& assembly) {
    cSprite& cHeart = assembly.heart;
    cSprite& cCaption = assembly.caption;
    cHeart.XDir(0);
    cHeart.YDir(0);
    cHeart.Cell(0);
    cCaption.Cell(0);
    // Cells count from 1, so a draw of 0 is repeated. The zeros set above make each loop run at
    // least once on a restart too, when the old values would otherwise stand.
    while (cCaption.Cell() == 0) {
        rt::Randomize();
        cCaption.Cell(rt::CLng(static_cast<double>(rt::Rnd() * 7.0f)));
    }
    while (cHeart.Cell() == 0) {
        rt::Randomize();
        cHeart.Cell(rt::CLng(static_cast<double>(rt::Rnd() * 6.0f)));
    }
    // A speed of 0 would leave the heart below the screen for good; the negative factor makes it
    // rise.
    while (cHeart.YDir() == 0) {
        rt::Randomize();
        cHeart.YDir(rt::CLng(static_cast<double>(rt::Rnd() * -4.0f)));
    }
    cHeart.X(rt::CLng(static_cast<double>(rt::Rnd()) * static_cast<double>(rt::Sub32(m_lWidth, cHeart.Width()))));
    // Up to 350 pixels below the bottom edge, so the hearts do not all enter at once.
    cHeart.Y(rt::Add32(rt::CLng(static_cast<double>(rt::Rnd() * 350.0f)), m_lHeight));
}

void NaiveSaver::MoveScene() {
    for (auto& assembly : m_assemblies) {
        // The test comes before the increment: from 0, the fifth call finds 4 and steps the cell,
        // then leaves the count at 1, so later steps come every fourth call.
        if (assembly->cell_ticks > 3) {
            assembly->heart.Cell(rt::Add32(assembly->heart.Cell(), 1));
            if (assembly->heart.Cell() > 6) assembly->heart.Cell(1);
            assembly->cell_ticks = 0;
        }
        assembly->cell_ticks = rt::Add16(assembly->cell_ticks, 1);

        cSprite& cHeart = assembly->heart;
        cSprite& cRibbon = assembly->ribbon;
        cSprite& cCaption = assembly->caption;
        cHeart.IncrementPosition();
        cRibbon.X(rt::Add32(cHeart.X(), 33));
        cRibbon.Y(rt::Sub32(rt::Add32(cHeart.Y(), cHeart.Height()), 2));
        // Centres the caption under the ribbon: widths of 60 and 10 move it 25 pixels left of the
        // ribbon's X.
        cCaption.X(rt::Sub32(cRibbon.X(), rt::Div32(rt::Sub32(cCaption.Width(), cRibbon.Width()), 2)));
        cCaption.Y(rt::Add32(rt::Add32(cRibbon.Y(), cRibbon.Height()), 2));
        // A heart 100 pixels high restarts once its Y is under -200. The 64-bit operand keeps the
        // negation from overflowing.
        if (rt::Add32(cHeart.Y(), cHeart.Height()) < -std::int64_t{cHeart.Height()}) ResetHeart(*assembly);
    }
}

void NaiveSaver::DrawFrame(HDC hScreenDC) {
    HDC hStageDC = m_cBackBuffer.hDC();
    // The whole back buffer starts again from the background, as if nothing
    // of the last frame could be kept.
    m_cBackground.RenderBitmap(hStageDC, 0, 0, SRCCOPY);
    // Later draws cover earlier ones, so the logo and title stay in front of all hearts.
    for (auto& assembly : m_assemblies) {
        cSprite& cHeart = assembly->heart;
        cSprite& cRibbon = assembly->ribbon;
        cSprite& cCaption = assembly->caption;
        cHeart.TransparentDraw(hStageDC, cHeart.X(), cHeart.Y(), cHeart.Cell(), false);
        cRibbon.TransparentDraw(hStageDC, cRibbon.X(), cRibbon.Y(), 1, false);
        cCaption.TransparentDraw(hStageDC, cCaption.X(), cCaption.Y(), cCaption.Cell(), false);
    }
    m_cLogo->TransparentDraw(hStageDC, m_cLogo->X(), m_cLogo->Y(), 1, false);
    m_cTitle->TransparentDraw(hStageDC, m_cTitle->X(), m_cTitle->Y(), 1, false);
    // And the whole screen goes to the window in one copy.
    m_cBackBuffer.RenderBitmap(hScreenDC, 0, 0, SRCCOPY);
}

// The loop has no exit of its own, so Form_Load does not go on past this call while frames are
// being drawn.
void NaiveSaver::RunAnimation() {
    try {
        HDC hScreenDC = hDC();
        FramePacer cPacer(kFramePeriodNanoseconds);
        for (;;) {
            MoveScene();
            DrawFrame(hScreenDC);
            cPacer.WaitForNextFrame();
        }
    } catch (const rt::RuntimeError&) {
        MsgBox(MissingFilesMessage(), vbExclamation);
        End();
    }
}
