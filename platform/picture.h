// A picture object: what the forms runtime hands out for a picture held with a
// window. Its default property is the bitmap handle, which the drawing
// services can select into a device context; the picture keeps owning it.
#pragma once

#include "platform/win32.h"

class StdPicture {
public:
    virtual ~StdPicture() = default;
    virtual HBITMAP Handle() const = 0;
};
