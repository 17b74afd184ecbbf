// A settings file that is a named pipe, a device or a huge file: reads give
// the default as for a missing file, writes fail with a reason, copies fail;
// none of them waits or reads without end. Each case runs in a child process
// under an alarm, so a call that blocks fails the test instead of stopping it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs `body` in a child process; true when it returned true within the
// alarm's time. A failed expectation in the child shows as a false result.
bool in_child_under_alarm(const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    if (WIFSIGNALED(status)) ADD_FAILURE() << "ended by signal " << WTERMSIG(status) << " (a call blocked)";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SpecialSettingsFile : public ::testing::Test {
protected:
    TempFolder folder;

    // The settings file in each special form, by name. The devices are the
    // test's own nodes where it may make them (the system's are not a test's
    // to risk): a null device, and a zero device that never ends, reached
    // through a link as a settings file linked to /dev/zero is.
    std::vector<std::pair<std::string, std::string>> special_files() {
        std::vector<std::pair<std::string, std::string>> files;
        const std::string pipe_path = folder.file("pipe.ini");
        EXPECT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
        files.emplace_back("a named pipe", pipe_path);
        const std::string zero = folder.file("zero");
        const std::string null = folder.file("null");
        if (mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0 &&
            mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            const std::string zero_link = folder.file("zero.ini");
            EXPECT_EQ(symlink(zero.c_str(), zero_link.c_str()), 0);
            files.emplace_back("a link to a zero device", zero_link);
            files.emplace_back("a zero device", zero);
            files.emplace_back("a null device", null);
        }
        return files;
    }
};

TEST_F(SpecialSettingsFile, ReadsGiveTheDefaultAtOnce) {
    for (const auto& [name, path] : special_files()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(in_child_under_alarm([path = path] {
            char value[16] = "#";
            DWORD count = GetPrivateProfileStringA("settings", "scHeartAmt", "10", value, sizeof value, path.c_str());
            char names[16] = "#";
            DWORD listed = GetPrivateProfileStringA(nullptr, nullptr, "", names, sizeof names, path.c_str());
            return count == 2 && std::string(value) == "10" && listed == 0 && names[0] == '\0';
        }));
    }
}

TEST_F(SpecialSettingsFile, WritesFailWithAReasonAtOnce) {
    for (const auto& [name, path] : special_files()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(in_child_under_alarm([path = path] {
            SetLastError(ERROR_SUCCESS);
            BOOL written = WritePrivateProfileStringA("applic", "appcurrent", "1", path.c_str());
            return written == FALSE && GetLastError() != ERROR_SUCCESS;
        }));
        // The pipe or the link is still what it was.
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
    }
}

TEST_F(SpecialSettingsFile, CopiesFromOrOntoThemFail) {
    folder.write("defaults.ini", "[settings]\nscHeartAmt=10\n");
    const std::string defaults = folder.file("defaults.ini");
    for (const auto& [name, path] : special_files()) {
        SCOPED_TRACE(name);
        const std::string copy = folder.file("copy.ini");
        EXPECT_TRUE(in_child_under_alarm([&, path = path] {
            return CopyFileA(path.c_str(), copy.c_str(), FALSE) == FALSE &&
                   CopyFileA(defaults.c_str(), path.c_str(), FALSE) == FALSE;
        }));
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    }
}

// A regular file far larger than any settings file is not read at all: its
// keys give the default and a write fails, keeping the file as it was.
TEST_F(SpecialSettingsFile, AFileBeyondTheBoundIsNotRead) {
    const std::string path = folder.file("huge.ini");
    {
        std::ofstream out(path, std::ios::binary);
        out << "[settings]\nscHeartAmt=12\n" << std::string(5 << 20, ';');
    }
    const auto size = std::filesystem::file_size(path);
    char value[16] = "#";
    EXPECT_EQ(GetPrivateProfileStringA("settings", "scHeartAmt", "10", value, sizeof value, path.c_str()), 2u);
    EXPECT_STREQ(value, "10");
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "3", path.c_str()));
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(std::filesystem::file_size(path), size);
    // Just within the bound, the same file reads.
    std::filesystem::resize_file(path, 4 << 20);
    EXPECT_EQ(GetPrivateProfileStringA("settings", "scHeartAmt", "10", value, sizeof value, path.c_str()), 2u);
    EXPECT_STREQ(value, "12");
}

}  // namespace
