// What the rest of the forms runtime asks of a hosted form
// (platform/forms/host_window.h).
#pragma once

namespace pelandra::fltk {

// The hosted form's inner size in pixels, which is also the size of the
// screen it runs on; false while no form is hosted.
bool hosted_screen_size(int& width, int& height);

}  // namespace pelandra::fltk
