// Timer: seconds since local midnight, with the fraction the system clock
// gives (milliseconds).
#include "platform/runtime.h"
#include "platform/win32.h"

namespace rt {

double Timer() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond + local.wMilliseconds / 1000.0;
}

}  // namespace rt
