// The saver's command line: the mode it asks for, and the window handles it
// gives (the preview window after "/p" and the parent window after "/a",
// read with the lenient number reading).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class CommandMode {
    HostOptions,     // the form of a host that lends a window: -root, -window-id ID, ...
    Settings,        // "/C"
    PasswordChange,  // "/A"
    Preview,         // "/P"
    Session,         // "/S", the empty command line and anything else
};

// The mode text: the raw command line without spaces at either end, upper-cased.
std::string ModeText(const std::string& sRawCommandLine);
// The mode of a mode text, by its first two characters.
CommandMode ModeOfText(const std::string& sModeText);
// The mode the command line asks for, from its words and its raw text. Where
// a host may lend the program a window (bHostWindows), a first word that
// begins with a dash is that host's form, read before the switches; anywhere
// else every command line is read by its mode text.
CommandMode ReadMode(const std::vector<std::string>& words, const std::string& sRawCommandLine, bool bHostWindows);

// The whole number a text reads as under the lenient reading: a number that
// does not fit 32 bits gives 0, no window.
std::int32_t ReadWindowHandle(const std::string& sText);
// The same reading, reporting whether the number fits 32 bits at all.
bool TryReadWindowHandle(const std::string& sText, std::int32_t& lHandle);
