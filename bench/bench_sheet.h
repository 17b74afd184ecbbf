// Sprite sheets for the benchmarks, made from surfaces the benchmark drew.
#pragma once

#include "platform/win32.h"
#include "sprites/cSpriteBitmaps.h"
#include "sprites/mGDI.h"

// Loads `sheet` from the picture on `picture`, building the mask from
// `transparent`. A picture object's bitmap must be free to be selected, so the
// bitmap is taken out of its surface for the load and put back after it.
bool LoadSheetFromSurface(cSpriteBitmaps& sheet, DCBitmap& picture, std::int32_t across, std::int32_t down,
                          COLORREF transparent);
