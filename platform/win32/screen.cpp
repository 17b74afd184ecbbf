/*
 * Gives the primary screen's size in twips: the system reports pixels, and each direction is
 * scaled by its own factor.
 */
#include "platform/forms/screen.h"

#include "platform/win32.h"
#include "platform/win32/look.h"

using namespace pelandra::win32;

ScreenObject Screen;

float ScreenObject::Width() const { return static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * twips_per_pixel_x(); }

float ScreenObject::Height() const { return static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * twips_per_pixel_y(); }

float ScreenObject::TwipsPerPixelX() const { return twips_per_pixel_x(); }

float ScreenObject::TwipsPerPixelY() const { return twips_per_pixel_y(); }
