#include "saver/scene_scale.h"

#include <algorithm>

#include "platform/runtime.h"

namespace {

// The screen a scene is laid out for at scale 1 and below which a window
// counts as a preview.
constexpr std::int64_t kSmallestWidth = 640;
constexpr std::int64_t kSmallestHeight = 480;
constexpr std::int64_t kHeightAtOne = 1080;
constexpr std::int64_t kDotsAtOne = 96;

}  // namespace

SceneScale SceneScale::ForWindow(std::int32_t lWidth, std::int32_t lHeight, std::int32_t lDotsPerInch) {
    const std::int64_t width = lWidth;
    const std::int64_t height = lHeight;
    if (width < kSmallestWidth || height < kSmallestHeight) {
        const bool bTwiceIsAScreen = 2 * width >= kSmallestWidth && 2 * height >= kSmallestHeight;
        return SceneScale(bTwiceIsAScreen ? 2 : 1);
    }
    // The larger of the two measures, in quarters, compared without rounding:
    // a scale of q quarters fits when q / 4 <= height / 1080 or q / 4 <= dpi / 96.
    for (std::int32_t lQuarters : {12, 8, 6}) {
        if (lQuarters * kHeightAtOne <= 4 * height || lQuarters * kDotsAtOne <= 4 * std::int64_t{lDotsPerInch})
            return SceneScale(lQuarters);
    }
    return SceneScale();
}

std::string SceneScale::Text() const {
    switch (m_lQuarters) {
        case 1: return "0.25";
        case 2: return "0.5";
        case 6: return "1.5";
        case 8: return "2";
        case 12: return "3";
        default: return "1";
    }
}

std::string SceneScale::PictureName(const std::string& sName) const {
    if (IsOne()) return sName;
    const std::size_t dot = sName.rfind('.');
    const std::string sStem = dot == std::string::npos ? sName : sName.substr(0, dot);
    const std::string sExtension = dot == std::string::npos ? "" : sName.substr(dot);
    return sStem + "@" + Text() + "x" + sExtension;
}

std::int32_t SceneScale::Length(std::int32_t lAtOne) const {
    // q / 4 of the length, halves up: add half of 4 before the division
    // that rounds down.
    const std::int64_t quarters = std::int64_t{lAtOne} * m_lQuarters + 2;
    const std::int64_t whole = quarters >= 0 ? quarters / 4 : -((-quarters + 3) / 4);
    return rt::CLng(static_cast<double>(whole));
}

std::int32_t SceneScale::Rise(std::int32_t lSpeed, std::int32_t& lCarry) const {
    const std::int32_t lQuarters = rt::Add32(rt::Mul32(lSpeed, m_lQuarters), lCarry);
    // Whole pixels toward zero; the rest, less than one pixel, waits for the
    // next frame.
    const std::int32_t lPixels = lQuarters / 4;
    lCarry = lQuarters - lPixels * 4;
    return lPixels;
}
