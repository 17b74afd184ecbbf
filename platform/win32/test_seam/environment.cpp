// A program built for the tests takes the answers that Wine cannot give in
// the system's place from its environment, before main runs:
//   PELANDRA_TEST_ONLINE        "1" or "0": the online test's answer
//   PELANDRA_TEST_TICK_OFFSET   milliseconds added to the tick count
// Everything else a test of a whole program chooses with the system's own
// means: the platform family with Wine's per-program version setting, the
// registry with its values, the password dialogs with a library of their
// name in the program folder.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/test_seam.h"

namespace pelandra::test_seam {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

const bool kEnvironmentRead = [] {
    if (auto online = variable("PELANDRA_TEST_ONLINE")) set_online(*online == "1");
    if (auto offset = variable("PELANDRA_TEST_TICK_OFFSET"))
        set_tick_offset(std::strtoll(offset->c_str(), nullptr, 10));
    return true;
}();

}  // namespace
}  // namespace pelandra::test_seam
