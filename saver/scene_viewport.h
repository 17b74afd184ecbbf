// The part of a window that one scene fills: its place and size in the
// window's pixels, and the scale it is drawn at. The scene lays itself out
// in the viewport's own coordinates, (0, 0) at its top-left corner, composes
// in a back buffer of the viewport's size, and reaches the window through
// the viewport's origin.
#pragma once

#include <cstdint>

#include "saver/scene_scale.h"

struct SceneViewport {
    std::int32_t lX = 0;
    std::int32_t lY = 0;
    std::int32_t lWidth = 0;
    std::int32_t lHeight = 0;
    SceneScale cScale;

    // The whole of a window of this size, at the scale for it on a display
    // of this logical resolution.
    static SceneViewport WholeWindow(std::int32_t lWidth, std::int32_t lHeight, std::int32_t lDotsPerInch) {
        return SceneViewport{0, 0, lWidth, lHeight, SceneScale::ForWindow(lWidth, lHeight, lDotsPerInch)};
    }
};
