// Answers that a test chooses in the system's place. The product leaves every
// one unset, so each service gives the system's own answer; only the tests'
// builds link the code that sets them (pelandra_test_seam).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/password_change_call.h"

namespace pelandra::win32 {

struct SystemAnswers {
    // The platform family the version query reports; the system's when unset.
    std::optional<DWORD> platform_id;
    // Milliseconds added to the tick count.
    std::int64_t tick_offset = 0;
    // While set, the seed of the random generator's next re-seeding, raised
    // by one at each, in place of the clock's.
    std::optional<std::uint32_t> random_seed;
    // The online test's answer; the system's when unset.
    std::optional<bool> online;
    // While set, the password dialogs are answered here instead of by the
    // system's libraries: verification with `password_answer` (unset: no
    // provider, so not given), the change recorded.
    bool passwords_answered = false;
    std::optional<bool> password_answer;
    int verify_password_calls = 0;
    std::vector<pelandra::test_seam::PasswordChangeCall> password_change_calls;
};

SystemAnswers& system_answers();

}  // namespace pelandra::win32
