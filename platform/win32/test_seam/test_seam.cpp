// The test seam on Windows. The platform family, the online state, the tick
// count and the password dialogs are answered through platform/win32's
// system answers; registry values are the system's own registry, written
// and removed again here.
#include "platform/test_seam.h"

#include <set>
#include <tuple>

#include "platform/win32/system_answers.h"
#include "platform/win32/test_seam/key_handles.h"

namespace pelandra::test_seam {

using win32::system_answers;

void set_platform_id(std::optional<DWORD> id) { system_answers().platform_id = id; }

void set_password_answer(std::optional<bool> accept) {
    system_answers().passwords_answered = true;
    system_answers().password_answer = accept;
}

int verify_password_calls() { return system_answers().verify_password_calls; }

std::vector<PasswordChangeCall> password_change_calls() { return system_answers().password_change_calls; }

void clear_password_change_calls() {
    system_answers().passwords_answered = true;
    system_answers().password_change_calls.clear();
}

void set_online(std::optional<bool> online) { system_answers().online = online; }
void set_tick_offset(std::int64_t milliseconds) { system_answers().tick_offset = milliseconds; }
void set_random_seeds(std::optional<std::uint32_t> first) { system_answers().random_seed = first; }

namespace {

// Every value a test has written, so that registry_clear takes exactly those
// away again and leaves the rest of the user's registry as it was.
std::set<std::tuple<HKEY, std::string, std::string>>& written_values() {
    static std::set<std::tuple<HKEY, std::string, std::string>> values;
    return values;
}

void put(HKEY root, const std::string& key_path, const std::string& name, DWORD type, const BYTE* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, key_path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name.c_str(), 0, type, data, size);
    RegCloseKey(key);
    written_values().emplace(root, key_path, name);
}

}  // namespace

void registry_clear() {
    for (const auto& [root, key_path, name] : written_values()) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, key_path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) continue;
        RegDeleteValueA(key, name.c_str());
        RegCloseKey(key);
    }
    written_values().clear();
    win32::test_seam::start_counting_keys();
}

void registry_set_string(HKEY root, const std::string& key_path, const std::string& name, const std::string& value) {
    put(root, key_path, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
        static_cast<DWORD>(value.size() + 1));
}

void registry_set_dword(HKEY root, const std::string& key_path, const std::string& name, DWORD value) {
    put(root, key_path, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void registry_set_raw(HKEY root, const std::string& key_path, const std::string& name, DWORD type,
                      const std::vector<BYTE>& bytes) {
    put(root, key_path, name, type, bytes.data(), static_cast<DWORD>(bytes.size()));
}

int registry_open_keys() { return win32::test_seam::keys_opened_since_start(); }

}  // namespace pelandra::test_seam
