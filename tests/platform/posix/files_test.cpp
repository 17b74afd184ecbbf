// Files and folders by their Windows names: the user's settings folder,
// copies, unique files as a test of a folder that can be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied, because the pointer from getenv may not outlive the change. An
    // empty m_old means the variable was not set, which differs from set to an empty text.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        // A null value removes the variable for the length of the scope.
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Scopes nest: an inner object puts its variable back before the outer one does.
    ~ScopedEnvironment() {
        if (m_old) {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    // A copy would put the old value back a second time, at the wrong moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Turns a result other than S_OK into nullopt, so that one comparison checks both success and
// path.
std::optional<std::string> settings_folder(int csidl) {
    char path[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, csidl, nullptr, 0, path) != S_OK) return std::nullopt;
    return std::string(path);
}

TEST(SettingsFolder, IsXdgConfigHomeWhenAbsoluteElseDotConfigInHome) {
    TempFolder folder;
    // Only a name so far: the folder does not exist, so the create flag below has to make both
    // home and .config.
    const std::string home = folder.file("home");
    ScopedEnvironment home_variable("HOME", home.c_str());
    {
        // Removed rather than left alone, so that the fallback is tested whatever environment the
        // tests run in.
        ScopedEnvironment xdg("XDG_CONFIG_HOME", nullptr);
        // Asked without the create flag first; once the folder is there, its absence could no
        // longer be checked.
        EXPECT_EQ(settings_folder(CSIDL_APPDATA), home + "/.config");
        EXPECT_FALSE(fs::exists(home + "/.config")) << "made only when asked";
        EXPECT_EQ(settings_folder(CSIDL_APPDATA | CSIDL_FLAG_CREATE), home + "/.config");
        EXPECT_TRUE(fs::is_directory(home + "/.config"));
        // A new settings folder has mode 0700, open to its owner alone.
        EXPECT_EQ(fs::status(home + "/.config").permissions() & fs::perms::all, fs::perms::owner_all);
    }
    {
        // The closing slash must be gone from the answer, and both missing levels must be made.
        const std::string own = folder.file("own/config/");
        ScopedEnvironment xdg("XDG_CONFIG_HOME", own.c_str());
        EXPECT_EQ(settings_folder(CSIDL_APPDATA | CSIDL_FLAG_CREATE), folder.file("own/config"));
        EXPECT_TRUE(fs::is_directory(folder.file("own/config")));
    }
    {
        // A relative path is not a settings folder by the XDG rules.
        ScopedEnvironment xdg("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(settings_folder(CSIDL_APPDATA), home + "/.config");
    }
    EXPECT_EQ(settings_folder(0x0005), std::nullopt) << "only the settings folder is known";
}

TEST(CopyFile, CopiesWritablyAndFailsOverAnExistingFileWhenAsked) {
    TempFolder folder;
    folder.write("defaults.ini", "[settings]\nscHeartAmt=10\n");
    // The source is read-only so that the check of the copy's mode means something: a copy that
    // took over 0444 could not be edited by its owner.
    chmod(folder.file("defaults.ini").c_str(), 0444);
    EXPECT_TRUE(CopyFileA(folder.file("defaults.ini").c_str(), folder.file("own.ini").c_str(), TRUE));
    EXPECT_EQ(folder.read("own.ini"), "[settings]\nscHeartAmt=10\n");
    EXPECT_NE(fs::status(folder.file("own.ini")).permissions() & fs::perms::owner_write, fs::perms::none);

    // A text unlike the source shows whether a copy took place. The last argument decides: TRUE
    // refuses an existing target, FALSE replaces it.
    folder.write("own.ini", "mine");
    EXPECT_FALSE(CopyFileA(folder.file("defaults.ini").c_str(), folder.file("own.ini").c_str(), TRUE));
    EXPECT_EQ(folder.read("own.ini"), "mine");
    EXPECT_TRUE(CopyFileA(folder.file("defaults.ini").c_str(), folder.file("own.ini").c_str(), FALSE));
    EXPECT_EQ(folder.read("own.ini"), "[settings]\nscHeartAmt=10\n");
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(CopyFileA(folder.file("missing.ini").c_str(), folder.file("other.ini").c_str(), TRUE));
    EXPECT_FALSE(fs::exists(folder.file("other.ini")));
}

TEST(TempFileName, MakesAUniqueFileOnlyWhereAFileCanBeMade) {
    TempFolder folder;
    char first[MAX_PATH] = {};
    char second[MAX_PATH] = {};
    // The number 0 asks the call to pick a free name and create the file. The first file still
    // exists at the second call, so the names have to differ.
    ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "pelandra", 0, first), 0u);
    ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "pelandra", 0, second), 0u);
    EXPECT_NE(std::string(first), std::string(second));
    EXPECT_TRUE(fs::is_regular_file(first));
    // Searching backwards from position 0 can match only at the start, which makes this a test of
    // the prefix.
    EXPECT_EQ(fs::path(first).filename().string().rfind("pel", 0), 0u) << "three characters of the prefix";
    EXPECT_TRUE(DeleteFileA(first));
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(DeleteFileA(first));

    fs::create_directory(folder.file("locked"));
    // Mode 0555 denies new entries to an ordinary user; root is not held back by it, so the
    // refusal needs a run without root rights.
    chmod(folder.file("locked").c_str(), 0555);
    char refused[MAX_PATH] = {};
    EXPECT_EQ(GetTempFileNameA(folder.file("locked").c_str(), "pel", 0, refused), 0u);
    EXPECT_EQ(GetTempFileNameA(folder.file("missing").c_str(), "pel", 0, refused), 0u);
}

TEST(CreateDirectory, MakesOneFolderAndSaysWhenItWasThere) {
    TempFolder folder;
    EXPECT_TRUE(CreateDirectoryA(folder.file("pelandra").c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(folder.file("pelandra")));
    EXPECT_FALSE(CreateDirectoryA(folder.file("pelandra").c_str(), nullptr));
    // The parent "a" is missing, and unlike the settings folder call this one makes a single level
    // only.
    EXPECT_FALSE(CreateDirectoryA(folder.file("a/b").c_str(), nullptr));
}

}  // namespace
