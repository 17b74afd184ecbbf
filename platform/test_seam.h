// The test seam: answers that the real system would give (the platform
// family, the password dialogs, the network, the clock, registry values),
// chosen by tests. Only the tests' builds link an implementation (the target
// pelandra_test_seam); the shipped programs have none.
//
// Tests in the same process call these functions. On Linux, tests that drive
// a real program built for the tests set environment variables instead,
// which its seam reads once, at start:
//   PELANDRA_TEST_PLATFORM_ID   the platform id GetVersionExA reports
//   PELANDRA_TEST_PASSWORD      "accept" or "refuse": VerifyScreenSavePwd's answer
//   PELANDRA_TEST_ONLINE        "1" or "0": InternetGetConnectedState's answer
//   PELANDRA_TEST_TICK_OFFSET   milliseconds added to GetTickCount (to reach its wrap)
//   PELANDRA_TEST_REGISTRY      a file of registry values, one per line:
//                               root<TAB>key path<TAB>name<TAB>sz|dword|binary<TAB>value
//                               (binary as hex bytes)
// On Windows such a program reads only PELANDRA_TEST_ONLINE and
// PELANDRA_TEST_TICK_OFFSET; the tests choose the rest with the system's own
// means (platform/win32/test_seam/environment.cpp says which).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "platform/password_change_call.h"

namespace pelandra::test_seam {

void set_platform_id(std::optional<DWORD> id);

// The answer of VerifyScreenSavePwd: nullopt means no password provider.
void set_password_answer(std::optional<bool> accept);
int verify_password_calls();

std::vector<PasswordChangeCall> password_change_calls();
void clear_password_change_calls();

// nullopt: ask the network interfaces.
void set_online(std::optional<bool> online);

void set_tick_offset(std::int64_t milliseconds);

// The random generator's re-seedings (rt::Randomize) take `first`, then
// first + 1, and so on, in place of the clock: the same numbers on every run.
// nullopt: the clock again.
void set_random_seeds(std::optional<std::uint32_t> first);

// Registry values: the stand-in's store on Linux, the system's registry on
// Windows. registry_clear takes away what these functions wrote, and
// registry_open_keys counts the keys the program holds open (on Windows,
// beyond those the process held when the registry was last cleared).
void registry_clear();
void registry_set_string(HKEY root, const std::string& key_path, const std::string& name, const std::string& value);
void registry_set_dword(HKEY root, const std::string& key_path, const std::string& name, DWORD value);
void registry_set_raw(HKEY root, const std::string& key_path, const std::string& name, DWORD type,
                      const std::vector<BYTE>& bytes);
int registry_open_keys();

}  // namespace pelandra::test_seam
