#include "platform/win32/look.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/forms/colors.h"

namespace pelandra::win32 {
namespace {

int logical_dpi(int axis) {
    HDC screen = GetDC(nullptr);
    int dpi = screen != nullptr ? GetDeviceCaps(screen, axis) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    // Falling back to 96 keeps the divisions by this value from meeting a zero.
    return dpi > 0 ? dpi : 96;
}

}  // namespace

float twips_per_pixel_x() {
    // The resolution is read at the first call only; a later change does not alter the factor.
    static const float twips = 1440.0f / static_cast<float>(logical_dpi(LOGPIXELSX));
    return twips;
}

float twips_per_pixel_y() {
    static const float twips = 1440.0f / static_cast<float>(logical_dpi(LOGPIXELSY));
    return twips;
}

// Rounds to the nearest pixel: 100 units at 15 per pixel are 6.67, so 7.
int to_pixels_x(float twips) { return static_cast<int>(std::lround(twips / twips_per_pixel_x())); }
int to_pixels_y(float twips) { return static_cast<int>(std::lround(twips / twips_per_pixel_y())); }

HFONT font_for(const FontSpec& font, int dpi) {
    static std::map<std::tuple<std::string, float, bool, int>, HFONT> fonts;
    auto key = std::make_tuple(font.Name, font.Size, font.Bold, dpi);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    // Points to pixels at the window's resolution, negative: the size of the
    // letters, not of the line.
    int height = -static_cast<int>(std::lround(font.Size * static_cast<float>(dpi) / 72.0f));
    HFONT made = CreateFontA(height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             font.Name.c_str());
    fonts.emplace(key, made);
    return made;
}

HBRUSH brush_for(COLORREF color) {
    static std::map<COLORREF, HBRUSH> brushes;
    // Resolving before the lookup lets a system colour share the brush of the equal plain colour,
    // and a system colour that has changed gets a new one.
    COLORREF rgb = ResolveColor(color);
    auto found = brushes.find(rgb);
    if (found != brushes.end()) return found->second;
    HBRUSH made = CreateSolidBrush(rgb);
    brushes.emplace(rgb, made);
    return made;
}

}  // namespace pelandra::win32
