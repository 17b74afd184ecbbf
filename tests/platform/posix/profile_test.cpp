#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

struct Read {
    DWORD count;
    std::string text;
};

Read read_key(const std::string& file, const char* section, const char* key, const char* fallback = "",
              DWORD size = 255)
{
    std::string buffer(size + 8, '#');
    DWORD count = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.c_str());
    return {count, std::string(buffer.c_str())};
}

class ProfileFile : public ::testing::Test {
protected:
    TempFolder folder;
    std::string ini = folder.file("pelandra.ini");
};

TEST_F(ProfileFile, ReadsNamesWithoutRegardToCaseAndIgnoresBlanks)
{
    folder.write("pelandra.ini",
                 "; a comment\r\n"
                 "[SETTINGS]\r\n"
                 "SCHEARTAMT=12\r\n"
                 "  spaced key   =   spaced value  \r\n"
                 "quoted=\"  in quotes  \"\r\n"
                 "half=\"open\r\n"
                 "empty=\r\n"
                 "[ applic ]\n"
                 "appdisplay=1\n"
                 "noheader=[x\n"
                 "[broken\n"
                 "inbroken=7");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"settings", "scHeartAmt", "12"},
        {"Settings", "SCHEARTAMT", "12"},
        {"settings", "spaced key", "spaced value"},
        {"settings", "quoted", "  in quotes  "},
        {"settings", "half", "\"open"},
        {"settings", "empty", ""},
        {"applic", "appdisplay", "1"},
        {"applic", "noheader", "[x"},
        {"broken", "inbroken", "7"},
        {"settings", "appdisplay", "dflt"},
        {"nosuch", "scHeartAmt", "dflt"},
    };
    for (const Case& c : cases) {
        Read r = read_key(ini, c.section, c.key, "dflt");
        EXPECT_EQ(r.text, c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(r.count, std::string(c.expected).size()) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFile, CutsALongValueToTheBufferLessOne)
{
    folder.write("pelandra.ini", "[s]\nk=" + std::string(300, 'x') + "\n");
    Read r = read_key(ini, "s", "k", "", 255);
    EXPECT_EQ(r.count, 254u);
    EXPECT_EQ(r.text, std::string(254, 'x'));
    EXPECT_EQ(read_key(ini, "s", "k", "", 1).count, 0u);
}

TEST_F(ProfileFile, AnAbsentFileGivesTheDefault)
{
    EXPECT_EQ(read_key(folder.file("missing.ini"), "settings", "scHeartAmt", "").count, 0u);
    Read r = read_key(folder.file("missing.ini"), "settings", "scHeartAmt", "10");
    EXPECT_EQ(r.text, "10");
    EXPECT_EQ(r.count, 2u);
}

TEST_F(ProfileFile, ReadsAnyContentWithoutCrashing)
{
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    const std::string contents[] = {
        binary + "\n[s]\nk=v",
        "[s]\nk=" + std::string(1 << 20, 'y'),
        "[s]\n" + std::string(1 << 20, 'z') + "\nk=v",
        "[s",
        "[",
        "=\n=v\n[s]\n=\nk=v",
        std::string(1 << 16, '\n') + "[s]\r\r\nk=v\r",
    };
    for (const std::string& content : contents) {
        folder.write("pelandra.ini", content);
        Read r = read_key(ini, "s", "k", "");
        EXPECT_LE(r.count, 254u);
    }
    folder.write("pelandra.ini", "[s]\nk=" + std::string(1 << 20, 'y'));
    EXPECT_EQ(read_key(ini, "s", "k").count, 254u);
}

TEST_F(ProfileFile, EnumeratesSectionsAndKeys)
{
    folder.write("pelandra.ini", "[a]\nx=1\ny=2\n[b]\nz=3\n");
    char buffer[64];
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, ini.c_str());
    EXPECT_EQ(std::string(buffer, n + 1), std::string("a\0b\0\0", 5));
    n = GetPrivateProfileStringA("a", nullptr, "", buffer, sizeof buffer, ini.c_str());
    EXPECT_EQ(std::string(buffer, n + 1), std::string("x\0y\0\0", 5));
}

TEST_F(ProfileFile, WriteCreatesFileSectionAndKey)
{
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "6", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\nscHeartAmt=6\n");
    EXPECT_TRUE(WritePrivateProfileStringA("applic", "appcurrent", "1", ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "other", "x", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\nscHeartAmt=6\nother=x\n[applic]\nappcurrent=1\n");
    EXPECT_EQ(read_key(ini, "settings", "other").text, "x");
}

TEST_F(ProfileFile, WriteReplacesInPlaceAndKeepsEveryOtherLine)
{
    const std::string before =
        "; Pelandra settings\r\n"
        "[Settings]\r\n"
        "  SCHEARTAMT = 10 \r\n"
        "; keep me\r\n"
        "\r\n"
        "[applic]\r\n"
        "appdisplay=1\r\n"
        "appcurrent=0\r\n"
        "\r\n"
        "\r\n"
        "[other]\r\n"
        "junk without equals\r\n";
    folder.write("pelandra.ini", before);
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "7", ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("APPLIC", "appalert", "5", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"),
              "; Pelandra settings\r\n"
              "[Settings]\r\n"
              "SCHEARTAMT=7\r\n"
              "; keep me\r\n"
              "\r\n"
              "[applic]\r\n"
              "appdisplay=1\r\n"
              "appcurrent=0\r\n"
              "appalert=5\r\n"
              "\r\n"
              "\r\n"
              "[other]\r\n"
              "junk without equals\r\n");
}

TEST_F(ProfileFile, WriteToALastLineWithoutEnding)
{
    folder.write("pelandra.ini", "[a]\nx=1");
    EXPECT_TRUE(WritePrivateProfileStringA("a", "y", "2", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[a]\nx=1\ny=2\n");
    folder.write("pelandra.ini", "[a]\nx=1");
    EXPECT_TRUE(WritePrivateProfileStringA("b", "y", "2", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[a]\nx=1\n[b]\ny=2\n");
}

TEST_F(ProfileFile, DeletesAKeyOrASection)
{
    folder.write("pelandra.ini", "[a]\nx=1\ny=2\n[b]\nz=3\n");
    EXPECT_TRUE(WritePrivateProfileStringA("a", "x", nullptr, ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[a]\ny=2\n[b]\nz=3\n");
    EXPECT_TRUE(WritePrivateProfileStringA("a", nullptr, nullptr, ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[b]\nz=3\n");
}

TEST_F(ProfileFile, RefusesALineBreakThatWouldWriteOtherKeys)
{
    folder.write("pelandra.ini", "[settings]\nscHeartAmt=10\n");
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "5\n[applic]\nappdisplay=1", ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "a=b", "5", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\nscHeartAmt=10\n");
}

TEST_F(ProfileFile, AReadOnlyFileOrFolderIsLeftAlone)
{
    folder.write("pelandra.ini", "[settings]\nscHeartAmt=10\n");
    chmod(ini.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "5", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\nscHeartAmt=10\n");

    std::filesystem::create_directory(folder.path() / "locked");
    std::string locked = folder.file("locked/pelandra.ini");
    {
        std::ofstream(locked) << "[settings]\nscHeartAmt=10\n";
    }
    chmod(folder.file("locked").c_str(), 0555);
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "5", locked.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "x", "5", folder.file("locked/new.ini").c_str()));
    chmod(folder.file("locked").c_str(), 0755);
    EXPECT_EQ(folder.read("locked/pelandra.ini"), "[settings]\nscHeartAmt=10\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "locked"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ProfileFile, WritesThroughASymbolicLinkToItsTarget)
{
    folder.write("real.ini", "[settings]\nscHeartAmt=10\n");
    std::filesystem::create_symlink(folder.file("real.ini"), ini);
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "3", ini.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(folder.read("real.ini"), "[settings]\nscHeartAmt=3\n");
}

TEST_F(ProfileFile, KeepsTheFilesPermissions)
{
    folder.write("pelandra.ini", "[settings]\nscHeartAmt=10\n");
    chmod(ini.c_str(), 0640);
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "3", ini.c_str()));
    struct stat info {};
    ASSERT_EQ(stat(ini.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A writer killed at any moment leaves the old or the new file, whole.
TEST_F(ProfileFile, AKilledWriterNeverLeavesATornFile)
{
    const std::string padding(200000, 'p');
    const std::string old_content = "[settings]\nscHeartAmt=10\n[pad]\nx=" + padding + "\n";
    folder.write("pelandra.ini", old_content);
    const std::string new_content = "[settings]\nscHeartAmt=11\n[pad]\nx=" + padding + "\n";

    for (int round = 0; round < 30; ++round) {
        folder.write("pelandra.ini", old_content);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                WritePrivateProfileStringA("settings", "scHeartAmt", "11", ini.c_str());
                WritePrivateProfileStringA("settings", "scHeartAmt", "10", ini.c_str());
            }
        }
        usleep(static_cast<useconds_t>(200 + round * 137));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string now = folder.read("pelandra.ini");
        ASSERT_TRUE(now == old_content || now == new_content) << "round " << round << ": " << now.size() << " bytes";
    }
}

}  // namespace
