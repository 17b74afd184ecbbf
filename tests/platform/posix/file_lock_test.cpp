// The lock of a settings file: exclusive between handles, and kept while the
// profile writer replaces the file by renaming a new one over it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

HANDLE open_for_lock(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL lock(HANDLE file, DWORD extra_flags = 0) {
    OVERLAPPED place{};
    place.OffsetHigh = 0x40000000u;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | extra_flags, 0, 1, 0, &place);
}

TEST(SettingsFileLockService, IsExclusiveAndOutlastsTheFilesReplacement) {
    TempFolder folder;
    const std::string path = folder.file("pelandra.ini");
    folder.write("pelandra.ini", "[applic]\r\nappcurrent=0\r\n");
    HANDLE first = open_for_lock(path);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(lock(first));

    // The writer renames a new file over the old one while the lock is held.
    struct stat before {};
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("applic", "appcurrent", "1", path.c_str()));
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "the write no longer replaces the file";

    HANDLE second = open_for_lock(path);
    ASSERT_NE(second, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(lock(second, LOCKFILE_FAIL_IMMEDIATELY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));

    OVERLAPPED place{};
    place.OffsetHigh = 0x40000000u;
    EXPECT_TRUE(UnlockFileEx(first, 0, 1, 0, &place));
    EXPECT_TRUE(lock(second, LOCKFILE_FAIL_IMMEDIATELY));
    // Closing the handle ends its lock too.
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_TRUE(lock(first, LOCKFILE_FAIL_IMMEDIATELY));
    EXPECT_TRUE(CloseHandle(first));
}

TEST(SettingsFileLockService, OpensOnlyAnExistingFileAndNeverWaitsForAPipe) {
    TempFolder folder;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(open_for_lock(folder.file("missing.ini")), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Opening a named pipe for reading would wait for a writer.
    const std::string pipe = folder.file("pipe.ini");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    HANDLE file = open_for_lock(pipe);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
}

}  // namespace
