// The window handles the command line gives: the preview window after "/p"
// and the parent window after "/a", read with the lenient number reading.
#pragma once

#include <cstdint>
#include <string>

// The whole number a text reads as under the lenient reading: a number that
// does not fit 32 bits gives 0, no window.
std::int32_t ReadWindowHandle(const std::string& sText);
// The same reading, reporting whether the number fits 32 bits at all.
bool TryReadWindowHandle(const std::string& sText, std::int32_t& lHandle);
