#include <algorithm>
#include <cstdint>

#include "platform/forms/picture_in_window.h"

PictureFit FitPictureInWindow(int iPictureWidth, int iPictureHeight, int iWindowWidth, int iWindowHeight) {
    if (iPictureWidth <= 0 || iPictureHeight <= 0 || iWindowWidth <= 0 || iWindowHeight <= 0) return {0, 0, 0, 0};
    // The side that runs out of room first decides the scale; the other side
    // is the picture's proportion of it, in whole arithmetic so that the
    // centring is the same on every machine.
    const std::int64_t lWide = static_cast<std::int64_t>(iWindowWidth) * iPictureHeight;
    const std::int64_t lTall = static_cast<std::int64_t>(iWindowHeight) * iPictureWidth;
    int iWidth = iWindowWidth;
    int iHeight = iWindowHeight;
    if (lWide <= lTall) {
        iHeight = static_cast<int>((2 * lWide + iPictureWidth) / (2 * static_cast<std::int64_t>(iPictureWidth)));
    } else {
        iWidth = static_cast<int>((2 * lTall + iPictureHeight) / (2 * static_cast<std::int64_t>(iPictureHeight)));
    }
    iWidth = std::clamp(iWidth, 1, iWindowWidth);
    iHeight = std::clamp(iHeight, 1, iWindowHeight);
    return {(iWindowWidth - iWidth) / 2, (iWindowHeight - iHeight) / 2, iWidth, iHeight};
}
