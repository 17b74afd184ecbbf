#include "platform/forms/image.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

Image::Image() { SetTabStop(false); }
