// How the POSIX services report a failure through the last error: the
// system's errno turned into the nearest Windows code.
#pragma once

#include "platform/stand_in/win32_types.h"

namespace pelandra::posix {

// The Windows code for an errno; one that Windows has no code for keeps its
// number under the application bit (bit 29), so its own text stays known.
DWORD error_code_for(int error_number);
// Sets the last error from an errno.
void set_last_error_from(int error_number);

}  // namespace pelandra::posix
