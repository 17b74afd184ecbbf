// Drawing services of the stand-in: device contexts, bitmaps, block copies.
#pragma once

#include "platform/posix/win32_types.h"
