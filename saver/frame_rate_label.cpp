/*
 * Measures the frame rate and draws it as a small bitmap label. FrameShown is called once for each
 * frame: it counts, redraws the off-screen bitmap through Text and Render when at least a second
 * has passed, and copies the bitmap to the window every time. The bitmap and its context are made
 * on the first frame and kept until destruction.
 */
#include "saver/frame_rate_label.h"

#include <cstdio>

namespace {

// The letters of the label, five pixels wide and seven high, drawn twice as
// large; each row's bits are its pixels from the left, highest bit first.
struct Glyph {
    char letter;
    std::uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
};

constexpr int kScale = 2;
constexpr int kMargin = 4;
constexpr int kAdvance = 6 * kScale;  // five pixels and a gap
constexpr int kCharacters = 10;       // "FPS: 999.9"
// 2 * 4 + 10 * 12 = 128 pixels wide; the height below is 2 * 4 + 7 * 2 = 22.
constexpr int kWidth = 2 * kMargin + kCharacters * kAdvance;
constexpr int kHeight = 2 * kMargin + 7 * kScale;
constexpr COLORREF kInk = 0x00FFFFFF;
constexpr COLORREF kPaper = 0x00000000;

const Glyph* glyph_for(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) return &glyph;
    }
    return nullptr;
}

}  // namespace

FrameRateLabel::~FrameRateLabel() {
    if (m_hDC == nullptr) return;
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // in first.
    SelectObject(m_hDC, m_hOldBitmap);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hDC);
}

std::string FrameRateLabel::Text(double dRate) {
    char sText[32];
    // The clamp keeps the text within the kCharacters the bitmap has room for: 1250.0 becomes
    // "FPS: 999.9".
    std::snprintf(sText, sizeof sText, "FPS: %.1f", dRate < 0.0 ? 0.0 : (dRate > 999.9 ? 999.9 : dRate));
    return sText;
}

void FrameRateLabel::Render(const std::string& sText) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) SetPixel(m_hDC, x, y, kPaper);
    }
    int left = kMargin;
    for (char letter : sText) {
        if (const Glyph* glyph = glyph_for(letter)) {
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // The mask walks from 0x10 for the leftmost of the five columns down to 0x01
                    // for the rightmost.
                    if ((glyph->rows[row] & (0x10 >> col)) == 0) continue;
                    for (int dy = 0; dy < kScale; ++dy) {
                        for (int dx = 0; dx < kScale; ++dx) {
                            SetPixel(m_hDC, left + col * kScale + dx, kMargin + row * kScale + dy, kInk);
                        }
                    }
                }
            }
        }
        // Advances for letters without a glyph too, which is how the space becomes a gap.
        left += kAdvance;
    }
}

void FrameRateLabel::FrameShown(HDC hWindowDC, std::int32_t lWindowHeight, DWORD lNow) {
    if (m_hDC == nullptr) {
        m_hDC = CreateCompatibleDC(hWindowDC);
        // Made from the window's context, because a new memory context holds a monochrome bitmap
        // and would give a monochrome one.
        m_hBitmap = CreateCompatibleBitmap(hWindowDC, kWidth, kHeight);
        m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
        Render("FPS: ");
    }
    if (!m_bCounting) {
        m_bCounting = true;
        m_lCountStart = lNow;
        m_lFrames = 0;
    }
    ++m_lFrames;
    // Unsigned subtraction stays right when the tick count wraps to 0 between the two readings.
    const DWORD lElapsed = lNow - m_lCountStart;
    if (lElapsed >= 1000) {
        // The frames after the first one of the count, over the time they took.
        Render(Text((m_lFrames - 1) * 1000.0 / lElapsed));
        m_lCountStart = lNow;
        // The frame just shown also opens the next count. With 52 frames counted over 1020 ms, the
        // rate is 51 * 1000 / 1020 = 50.0.
        m_lFrames = 1;
    }
    BitBlt(hWindowDC, 0, lWindowHeight - kHeight, kWidth, kHeight, m_hDC, 0, 0, SRCCOPY);
}
