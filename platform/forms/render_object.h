// What a window and a picture box have in common as places to draw on: their
// inner size in window units (1/1440 inch) and the device context of their
// drawing surface.
#pragma once

#include "platform/win32.h"

class RenderObject {
public:
    virtual ~RenderObject() = default;
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;
    virtual HDC hDC() = 0;
};
