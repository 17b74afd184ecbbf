// The test seam of the stand-in services: answers that the real system would
// give (the platform family, the password dialogs, the network, the clock),
// set by tests only.
//
// Tests in the same process call these functions. Tests that drive the real
// programs set the matching environment variables instead, which the stand-in
// reads once, on first use:
//   PELANDRA_TEST_PLATFORM_ID   the platform id GetVersionExA reports
//   PELANDRA_TEST_PASSWORD      "accept" or "refuse": VerifyScreenSavePwd's answer
//   PELANDRA_TEST_ONLINE        "1" or "0": InternetGetConnectedState's answer
//   PELANDRA_TEST_TICK_OFFSET   milliseconds added to GetTickCount (to reach its wrap)
//   PELANDRA_TEST_REGISTRY      a file of registry values, one per line:
//                               root<TAB>key path<TAB>name<TAB>sz|dword|binary<TAB>value
//                               (binary as hex bytes)
// Nothing in the product sets them; on Linux the password itself is kept by
// the desktop's own screen locker, so none of these weakens a check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/win32_types.h"

namespace pelandra::test_seam {

void set_platform_id(std::optional<DWORD> id);

// The answer of VerifyScreenSavePwd: nullopt means no password provider.
void set_password_answer(std::optional<bool> accept);
int verify_password_calls();

struct PasswordChangeCall {
    std::string provider;
    HWND parent;
    DWORD reserved1;
    DWORD reserved2;
};
const std::vector<PasswordChangeCall>& password_change_calls();
void clear_password_change_calls();

// nullopt: ask the network interfaces.
void set_online(std::optional<bool> online);

void set_tick_offset(std::int64_t milliseconds);

// The in-process registry.
void registry_clear();
void registry_set_string(HKEY root, const std::string& key_path, const std::string& name,
                         const std::string& value);
void registry_set_dword(HKEY root, const std::string& key_path, const std::string& name, DWORD value);
void registry_set_raw(HKEY root, const std::string& key_path, const std::string& name, DWORD type,
                      const std::vector<BYTE>& bytes);
int registry_open_keys();

}  // namespace pelandra::test_seam
