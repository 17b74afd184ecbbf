/*
 * Sorts the command line into a mode and reads window handles from its text, ending in a default
 * instead of an error: unknown switches mean a session, unreadable handles mean 0.
 */
#include "saver/mCommandLine.h"

#include "platform/runtime.h"
#include "saver/hack_options.h"

std::string ModeText(const std::string& sRawCommandLine) { return rt::UCase(rt::Trim(sRawCommandLine)); }

CommandMode ModeOfText(const std::string& sModeText) {
    const std::string sMode = rt::Left(sModeText, 2);
    // Only capitals match, so the text must have been through ModeText; "/p 1234" arrives as "/P
    // 1234" and is cut to "/P".
    if (sMode == "/C") return CommandMode::Settings;
    if (sMode == "/A") return CommandMode::PasswordChange;
    if (sMode == "/P") return CommandMode::Preview;
    return CommandMode::Session;
}

CommandMode ReadMode(const std::vector<std::string>& words, const std::string& sRawCommandLine, bool bHostWindows) {
    if (bHostWindows && IsHackCommandLine(words)) return CommandMode::HostOptions;
    return ModeOfText(ModeText(sRawCommandLine));
}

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
    // The result can be ignored because a failure sets lHandle to 0.
    TryReadWindowHandle(sText, lHandle);
    return lHandle;
}
