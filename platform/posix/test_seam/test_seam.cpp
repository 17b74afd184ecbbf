// The test seam on POSIX: it sets the answers that the system services give
// in the system's place.
#include "platform/test_seam.h"

#include "platform/posix/system_answers.h"

namespace pelandra::test_seam {

using posix::system_answers;

// An empty optional drops the override, and GetVersionExA falls back to the NT family.
void set_platform_id(std::optional<DWORD> id) { system_answers().platform_id = id; }
void set_password_answer(std::optional<bool> accept) { system_answers().password_answer = accept; }
int verify_password_calls() { return system_answers().verify_password_calls; }

// Returns a copy, so a list taken earlier keeps its entries after a clear.
std::vector<PasswordChangeCall> password_change_calls() { return system_answers().password_change_calls; }

void clear_password_change_calls() { system_answers().password_change_calls.clear(); }
void set_online(std::optional<bool> online) { system_answers().online = online; }
// Added before GetTickCount cuts the sum to 32 bits, so a large offset can bring the wrap close.
void set_tick_offset(std::int64_t milliseconds) { system_answers().tick_offset = milliseconds; }
// ClockSeed returns this value and then raises it: 7 gives 7, 8, 9. nullopt goes back to the
// clock.
void set_random_seeds(std::optional<std::uint32_t> first) { system_answers().random_seed = first; }

// Without the posix:: qualifier this would call itself.
void registry_clear() { posix::registry_clear(); }

void registry_set_string(HKEY root, const std::string& key_path, const std::string& name, const std::string& value) {
    std::vector<BYTE> bytes(value.begin(), value.end());
    // The terminating zero counts as data: "ab" is stored as three bytes, an empty string as one.
    bytes.push_back(0);
    posix::registry_put(root, key_path, name, REG_SZ, std::move(bytes));
}

void registry_set_dword(HKEY root, const std::string& key_path, const std::string& name, DWORD value) {
    std::vector<BYTE> bytes;
    // Low byte first, whatever the host's order: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>((value >> (8 * i)) & 0xFFu));
    posix::registry_put(root, key_path, name, REG_DWORD, std::move(bytes));
}

void registry_set_raw(HKEY root, const std::string& key_path, const std::string& name, DWORD type,
                      const std::vector<BYTE>& bytes) {
    // Nothing is appended or checked against the type here.
    posix::registry_put(root, key_path, name, type, bytes);
}

int registry_open_keys() { return posix::registry_open_keys(); }

}  // namespace pelandra::test_seam
