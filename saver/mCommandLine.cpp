/*
 * Reads text into a window handle through Val and CLng; a RuntimeError from either becomes 0,
 * which only TryReadWindowHandle reports.
 */
#include "saver/mCommandLine.h"

#include "platform/runtime.h"

bool TryReadWindowHandle(const std::string& sText, std::int32_t& lHandle) {
    try {
        lHandle = rt::CLng(rt::Val(sText));
        return true;
    } catch (const rt::RuntimeError&) {
        lHandle = 0;
        return false;
    }
}

std::int32_t ReadWindowHandle(const std::string& sText) {
    std::int32_t lHandle = 0;
    TryReadWindowHandle(sText, lHandle);
    return lHandle;
}
