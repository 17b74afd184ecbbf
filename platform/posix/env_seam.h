// Reads one of the test seam's environment variables (see test_seam.h).
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace pelandra::posix {

inline std::optional<std::string> seam_variable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace pelandra::posix
