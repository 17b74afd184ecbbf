// The screen object: the primary monitor's size in window units and the
// number of window units per pixel, from the display's resolution (15 at 96
// dots per inch, 12 at 120).
#pragma once

class ScreenObject {
public:
    float Width() const;
    float Height() const;
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
};

extern ScreenObject Screen;
