#include "platform/forms/screen.h"

#include <FL/Fl.H>

#include "platform/fltk/hosting.h"
#include "platform/fltk/look.h"

using namespace pelandra::fltk;

ScreenObject Screen;

namespace {

// The primary monitor, or, for a form that another program's window hosts,
// that window: it is all the screen the form has.
void primary_monitor(int& width, int& height) {
    int x = 0, y = 0;
    width = 0;
    height = 0;
    if (hosted_screen_size(width, height)) return;
    if (display_available()) Fl::screen_xywh(x, y, width, height, 0);
}

}  // namespace

float ScreenObject::Width() const {
    int w = 0, h = 0;
    primary_monitor(w, h);
    return static_cast<float>(w) * twips_per_pixel_x();
}

float ScreenObject::Height() const {
    int w = 0, h = 0;
    primary_monitor(w, h);
    return static_cast<float>(h) * twips_per_pixel_y();
}

float ScreenObject::TwipsPerPixelX() const { return twips_per_pixel_x(); }

float ScreenObject::TwipsPerPixelY() const { return twips_per_pixel_y(); }
