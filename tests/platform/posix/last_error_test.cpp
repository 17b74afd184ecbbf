// A profile write that fails says why through the last error, with the
// system's own text for it, as the calls do on Windows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

// The call returns the length without the closing zero, so a failure, which returns 0, becomes an
// empty string. Inserts are ignored because no arguments are passed for them.
std::string SystemText(DWORD code) {
    char buffer[256];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                                  sizeof buffer, nullptr);
    return std::string(buffer, length);
}

TEST(LastError, IsWhatWasLastSet) {
    // Two different codes, so that a fixed answer could not pass.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST(LastError, TheSystemTextIsTheSystemsReasonOnOneLine) {
    // Compared with strerror instead of a written text, so the expectation follows the C library
    // in use. The line end is part of the system's message.
    EXPECT_EQ(SystemText(ERROR_ACCESS_DENIED), std::string(std::strerror(EACCES)) + "\r\n");
    EXPECT_EQ(SystemText(ERROR_PATH_NOT_FOUND), std::string(std::strerror(ENOENT)) + "\r\n");
    // Too small a buffer gives nothing rather than a cut text.
    char tiny[4] = "xyz";
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_ACCESS_DENIED,
                             0, tiny, sizeof tiny, nullptr),
              0u);
}

// One way for a write to fail. prepare is a plain function pointer, so the lambdas below capture
// nothing and get the folder as an argument.
struct FailedWrite {
    const char* name;
    void (*prepare)(TempFolder& folder);
    const char* file;
    DWORD error;  // 0: any code but success
    int reason;   // the errno whose text the system gives for it
};

// GoogleTest finds this by the type's namespace and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }

class ProfileWriteFailure : public ::testing::TestWithParam<FailedWrite> {};

TEST_P(ProfileWriteFailure, ReturnsFalseAndSetsTheLastError) {
    const FailedWrite& c = GetParam();
    TempFolder folder;
    c.prepare(folder);
    // Reset after prepare, so that a code found later comes from the write and not from setting up
    // the folder.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "6", folder.file(c.file).c_str()));
    if (c.error != 0) {
        EXPECT_EQ(GetLastError(), c.error);
    } else {
        // Rows with error 0 leave the code open, yet the text check below still ties it to the
        // expected reason.
        EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    }
    EXPECT_EQ(SystemText(GetLastError()), std::string(std::strerror(c.reason)) + "\r\n");
}

// The last lambda puts each row's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteFailure,
    ::testing::Values(
        FailedWrite{"ReadOnlyFile",
                    [](TempFolder& folder) {
                        // The file is written before its mode changes, since 0444 would stop an
                        // ordinary user from filling it.
                        folder.write("pelandra.ini", "[settings]\nscHeartAmt=5\n");
                        chmod(folder.file("pelandra.ini").c_str(), 0444);
                    },
                    "pelandra.ini", ERROR_ACCESS_DENIED, EACCES},
        FailedWrite{"ReadOnlyFolder",
                    [](TempFolder& folder) {
                        // Only the folder's mode is changed, after the file is in it: the write
                        // has to fail because the folder takes no new entries, not because of the
                        // file.
                        std::filesystem::create_directory(folder.path() / "locked");
                        folder.write("locked/pelandra.ini", "[settings]\nscHeartAmt=5\n");
                        chmod(folder.file("locked").c_str(), 0555);
                    },
                    "locked/pelandra.ini", ERROR_ACCESS_DENIED, EACCES},
        FailedWrite{"MissingFolder", [](TempFolder&) {}, "nowhere/pelandra.ini", ERROR_PATH_NOT_FOUND, ENOENT},
        FailedWrite{"FolderInPlaceOfTheFile",
                    [](TempFolder& folder) { std::filesystem::create_directory(folder.path() / "pelandra.ini"); },
                    "pelandra.ini", 0, EISDIR}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
