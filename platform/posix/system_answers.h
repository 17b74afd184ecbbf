// Answers that the POSIX services give in the system's place where Linux has
// no such service (the 9x password dialogs, a registry), and the few answers
// that a test of a whole program must be able to choose (the network, the
// clock). The product leaves every answer at its default; only the tests'
// builds link the code that changes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/stand_in/win32_types.h"
#include "platform/password_change_call.h"

namespace pelandra::posix {

struct SystemAnswers {
    // The platform family GetVersionExA reports; the NT family when unset.
    std::optional<DWORD> platform_id;
    // VerifyScreenSavePwd's answer; unset means no password provider.
    std::optional<bool> password_answer;
    int verify_password_calls = 0;
    std::vector<pelandra::test_seam::PasswordChangeCall> password_change_calls;
    // InternetGetConnectedState's answer; unset asks the network interfaces.
    std::optional<bool> online;
    // Milliseconds added to GetTickCount.
    std::int64_t tick_offset = 0;
    // While set, the seed of the random generator's next re-seeding, raised
    // by one at each, in place of the clock's.
    std::optional<std::uint32_t> random_seed;
};

SystemAnswers& system_answers();

// The registry stand-in's store, which the product finds empty.
void registry_put(HKEY root, const std::string& key_path, const std::string& name, DWORD type, std::vector<BYTE> bytes);
void registry_clear();
int registry_open_keys();

}  // namespace pelandra::posix
