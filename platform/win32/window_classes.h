// The window classes of the runtime's own controls, registered once each.
#pragma once

#include "platform/win32.h"

namespace pelandra::win32 {

// Registers a class of child windows (arrow cursor, no background brush) on
// first use and returns its name.
const char* register_child_class(const char* name, WNDPROC procedure);

}  // namespace pelandra::win32
