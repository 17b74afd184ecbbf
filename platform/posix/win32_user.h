// Window-manager services of the stand-in: top-most windows, the cursor, the
// screen-saver-running flag.
#pragma once

#include "platform/posix/win32_types.h"
