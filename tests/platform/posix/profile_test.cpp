#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

// The call's result next to the text up to the first zero byte, which suits single values; lists
// contain zeros and are read without this type.
struct Read {
    DWORD count;
    std::string text;
};

Read read_key(const std::string& file, const char* section, const char* key, const char* fallback = "",
              DWORD size = 255) {
    // The buffer is longer than the size passed on and filled with '#', so a missing closing zero
    // shows up as extra characters in the text.
    std::string buffer(size + 8, '#');
    DWORD count = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.c_str());
    return {count, std::string(buffer.c_str())};
}

// folder is declared before ini because members are initialised in that order and ini takes its
// path from folder.
class ProfileFile : public ::testing::Test {
protected:
    TempFolder folder;
    std::string ini = folder.file("pelandra.ini");
};

TEST_F(ProfileFile, ReadsNamesWithoutRegardToCaseAndIgnoresBlanks) {
    // Mixes both kinds of line end and leaves the last line without one, so each of these has to
    // be accepted in one file.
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
    // A key found empty gives "" and count 0, while a missing one gives "dflt" and count 4; the
    // two must not be mixed up.
    const Case cases[] = {
        {"settings", "scHeartAmt", "12"},
        {"Settings", "SCHEARTAMT", "12"},
        {"settings", "spaced key", "spaced value"},
        {"settings", "quoted", "  in quotes  "},
        {"settings", "half", "\"open"},
        {"settings", "empty", ""},
        {"applic", "appdisplay", "1"},
        {"applic", "noheader", "[x"},
        // "[broken" lacks its "]": no header, a line of the section before.
        {"broken", "inbroken", "dflt"},
        {"applic", "inbroken", "7"},
        {"settings", "appdisplay", "dflt"},
        {"nosuch", "scHeartAmt", "dflt"},
    };
    for (const Case& c : cases) {
        Read r = read_key(ini, c.section, c.key, "dflt");
        EXPECT_EQ(r.text, c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(r.count, std::string(c.expected).size()) << c.section << "/" << c.key;
    }
}

// '|' stands for a zero byte in the expected texts below.
std::string with_zeros(std::string text) {
    // A text with real zero bytes could not be passed as a plain literal, since the conversion to
    // a string stops at the first zero.
    for (char& c : text)
        if (c == '|') c = '\0';
    return text;
}

// Reads where Windows' profile reading differs from a plain reading of the
// format. Every row is what Wine's kernel32 answers for the same file (see
// tools/wine-profile-probe). The default is "dflt", so that a key found empty
// and a key not found differ; the system's own default is "". A null key
// lists the section's keys, a null section lists the sections.
TEST_F(ProfileFile, ReadsAsWindowsDoes) {
    struct Case {
        const char* name;
        std::string content;
        const char* section;
        const char* key;
        std::string expected;  // without the list's closing zero
    };
    const std::string no_equals = "[settings]\nscHeartAmt\nscHeartAmt=6\nalone\nother=1\n";
    const std::string unclosed = "[applic]\nappdisplay=1\n[settings\nscHeartAmt=5\n";
    const std::string twice = "[settings]\nscHeartAmt=3\n[other]\nx=1\n[settings]\nother=3\nscHeartAmt=9\n";
    const std::string lone_cr = "[s1]\rk1=val1\r[s2]\rk2=val2\r";
    const std::string doubled_bracket = "[settings]]\r\nscHeartAmt=5\r\n[other]\r\nx=1\r\n";
    const std::string with_zero = std::string("[s]\r\nafter=1\r\nk=ab\0cd\r\nq=\"ab\0cd\"\r\n", 34);
    const Case cases[] = {
        {"single quotes", "[settings]\nscHeartAmt='12'\n", "settings", "scHeartAmt", "12"},
        {"double quotes", "[settings]\nscHeartAmt=\"12\"\n", "settings", "scHeartAmt", "12"},
        {"quotes keep the blanks inside", "[s]\nk=  ' a b '  \n", "s", "k", " a b "},
        {"two kinds of quote stay", "[s]\nk='12\"\n", "s", "k", "'12\""},
        {"two kinds of quote stay, reversed", "[s]\nk=\"12'\n", "s", "k", "\"12'"},
        {"a lone quote stays", "[s]\nk='\n", "s", "k", "'"},
        {"two quotes give nothing", "[s]\nk=''\n", "s", "k", ""},
        {"quotes inside stay", "[s]\nk=a'b'\n", "s", "k", "a'b'"},
        {"a key without = hides a later line", no_equals, "settings", "scHeartAmt", "dflt"},
        {"a key without = alone", no_equals, "settings", "alone", "dflt"},
        {"a key without = is not listed", no_equals, "settings", nullptr, "scHeartAmt|other|"},
        {"an unclosed header is no section", "[settings\nscHeartAmt=5\n", "settings", "scHeartAmt", "dflt"},
        {"an unclosed header is a line of the section before", unclosed, "applic", "scHeartAmt", "5"},
        {"an unclosed header is not listed", unclosed, nullptr, nullptr, "applic|"},
        {"an unclosed header is no key", unclosed, "applic", nullptr, "appdisplay|scHeartAmt|"},
        {"a second occurrence is not read", twice, "settings", "other", "dflt"},
        {"the first occurrence is read", twice, "settings", "scHeartAmt", "3"},
        {"the first occurrence's keys are listed", twice, "settings", nullptr, "scHeartAmt|"},
        {"every occurrence is listed", twice, nullptr, nullptr, "settings|other|settings|"},
        {"a header without a name is not listed", "[a]\n[]\nk=1\n[b]\n", nullptr, nullptr, "a|b|"},
        // A lone CR ends a line as CR LF and LF do.
        {"lone CRs end lines", lone_cr, "s1", "k1", "val1"},
        {"lone CRs end lines, second section", lone_cr, "s2", "k2", "val2"},
        {"lone CRs end lines, sections listed", lone_cr, nullptr, nullptr, "s1|s2|"},
        {"lone CRs end lines, keys listed", lone_cr, "s1", nullptr, "k1|"},
        // A header's name runs to the line's last bracket.
        {"a doubled bracket is not the section", doubled_bracket, "settings", "scHeartAmt", "dflt"},
        {"a doubled bracket is part of the name", doubled_bracket, "settings]", "scHeartAmt", "5"},
        {"a doubled bracket is listed with the name", doubled_bracket, nullptr, nullptr, "settings]|other|"},
        // A zero byte ends the value; the lines after it are read as ever.
        // (Wine takes a short file with zero bytes for UTF-16 text at times,
        // and then finds nothing; this file it reads as Windows does.)
        {"a zero byte ends the value", with_zero, "s", "k", "ab"},
        {"a zero byte ends only its value", with_zero, "s", "after", "1"},
        {"a zero byte ends a quoted value too", with_zero, "s", "q", "\"ab"},
        // Windows does not recognise a UTF-8 byte-order mark: the first line
        // is no header. (Wine does, and reads 7.)
        {"a byte-order mark is part of the first line", "\xEF\xBB\xBF[settings]\nscHeartAmt=7\n", "settings",
         "scHeartAmt", "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("pelandra.ini", c.content);
        std::string buffer(255 + 8, '#');
        DWORD count = GetPrivateProfileStringA(c.section, c.key, "dflt", buffer.data(), 255, ini.c_str());
        EXPECT_EQ(buffer.substr(0, count), with_zeros(c.expected));
        EXPECT_EQ(buffer[count], '\0');
    }
}

// Enumerations at every buffer size, as Windows documents them: a list that
// does not fit is cut, its last name keeps what fits, the buffer ends in two
// zeros and the result is the size less two. Sections and keys alike.
TEST_F(ProfileFile, EnumerationsFitEveryBufferSize) {
    // Sections and keys give the same list, abcdefgh and x, because "novalue" has no "=" and is
    // left out. One table of cases therefore serves both.
    folder.write("pelandra.ini", "[abcdefgh]\nabcdefgh=1\nnovalue\nx=2\n[x]\n");
    struct Case {
        DWORD size;
        DWORD count;
        const char* written;  // every byte the call writes, '|' for a zero
    };
    // The whole list takes 12 bytes. At size 11 the x no longer fits and the count is 9, the size
    // less two; at 12 the list is complete and the count is 11. At 13 the last byte stays
    // untouched. Size 1 has room for one zero, and size 0 for nothing.
    const Case cases[] = {
        {0, 0, ""},
        {1, 0, "|"},
        {2, 0, "||"},
        {3, 1, "a||"},
        {4, 2, "ab||"},
        {5, 3, "abc||"},
        {6, 4, "abcd||"},
        {7, 5, "abcde||"},
        {8, 6, "abcdef||"},
        {9, 7, "abcdefg||"},
        {10, 8, "abcdefgh||"},
        {11, 9, "abcdefgh|||"},
        {12, 11, "abcdefgh|x||"},
        {13, 11, "abcdefgh|x||"},
    };
    // Bytes past the stated size, which the call must leave as '#'.
    constexpr std::size_t kGuard = 8;
    // The cast gives both entries a common type; from a bare nullptr and a literal the compiler
    // could not deduce one.
    for (const char* section : {static_cast<const char*>(nullptr), "abcdefgh"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(section == nullptr ? "sections" : "keys") + ", size " + std::to_string(c.size));
            std::vector<char> buffer(c.size + kGuard, '#');
            DWORD count = GetPrivateProfileStringA(section, nullptr, "dflt", buffer.data(), c.size, ini.c_str());
            EXPECT_EQ(count, c.count);
            std::string expected = with_zeros(c.written);
            // Fills up with the '#' the buffer started with, so the comparison covers unused bytes
            // and the guard as well as the text.
            expected.resize(buffer.size(), '#');
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
        }
    }
}

TEST_F(ProfileFile, CutsALongValueToTheBufferLessOne) {
    // Of 300 characters 254 are kept, since the closing zero takes the last of the 255 places.
    // With size 1 there is room for the zero alone, so the count is 0.
    folder.write("pelandra.ini", "[s]\nk=" + std::string(300, 'x') + "\n");
    Read r = read_key(ini, "s", "k", "", 255);
    EXPECT_EQ(r.count, 254u);
    EXPECT_EQ(r.text, std::string(254, 'x'));
    EXPECT_EQ(read_key(ini, "s", "k", "", 1).count, 0u);
}

TEST_F(ProfileFile, AnAbsentFileGivesTheDefault) {
    // An empty default cannot be told from an empty value, so the second read uses "10" to show
    // that the default is copied and counted.
    EXPECT_EQ(read_key(folder.file("missing.ini"), "settings", "scHeartAmt", "").count, 0u);
    Read r = read_key(folder.file("missing.ini"), "settings", "scHeartAmt", "10");
    EXPECT_EQ(r.text, "10");
    EXPECT_EQ(r.count, 2u);
}

TEST_F(ProfileFile, ReadsAnyContentWithoutCrashing) {
    std::string binary;
    // Every byte value once, zero bytes, line ends and brackets among them.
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
        // Checks only the bound, as some of these contents hold the key and others do not: a count
        // above 254 would leave no room for the closing zero.
        EXPECT_LE(r.count, 254u);
    }
    folder.write("pelandra.ini", "[s]\nk=" + std::string(1 << 20, 'y'));
    EXPECT_EQ(read_key(ini, "s", "k").count, 254u);
}

TEST_F(ProfileFile, EnumeratesSectionsAndKeys) {
    folder.write("pelandra.ini", "[a]\nx=1\ny=2\n[b]\nz=3\n");
    char buffer[64];
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, ini.c_str());
    // The length 5 is given because the literal holds zeros. Adding one to the count brings in the
    // closing zero: a, 0, b, 0 are counted and the fifth byte ends the list.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("a\0b\0\0", 5));
    n = GetPrivateProfileStringA("a", nullptr, "", buffer, sizeof buffer, ini.c_str());
    EXPECT_EQ(std::string(buffer, n + 1), std::string("x\0y\0\0", 5));
}

TEST_F(ProfileFile, WriteCreatesFileSectionAndKey) {
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "6", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\r\nscHeartAmt=6\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("applic", "appcurrent", "1", ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "other", "x", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\r\nscHeartAmt=6\r\nother=x\r\n[applic]\r\nappcurrent=1\r\n");
    EXPECT_EQ(read_key(ini, "settings", "other").text, "x");
}

// The line ends of what the writer adds. Windows (and Wine, whose answers the
// CR LF rows are: tools/wine-profile-probe) writes CR LF into a new file and
// into one without a line break. A file with line ends of its own keeps them
// here, in the lines added as in every other line, which stay byte for byte;
// Wine rewrites every line of such a file with CR LF.
TEST_F(ProfileFile, WritesLineEndsAsWindowsDoes) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {"a new file", nullptr, "App", "key", "", "[App]\r\nkey=\r\n"},
        {"a file without a line break, its section", "[a]", "a", "k", "v", "[a]\r\nk=v\r\n"},
        {"a file without a line break, a new section", "x=1", "b", "y", "2", "x=1\r\n[b]\r\ny=2\r\n"},
        {"a CR LF file, a key added", "[a]\r\nx=1\r\n", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
        {"a CR LF file, a section added", "[a]\r\nx=1\r\n", "b", "z", "3", "[a]\r\nx=1\r\n[b]\r\nz=3\r\n"},
        {"a doubled bracket is another section", "[settings]]\r\nscHeartAmt=5\r\n", "settings", "scHeartAmt", "6",
         "[settings]]\r\nscHeartAmt=5\r\n[settings]\r\nscHeartAmt=6\r\n"},
        // Ours alone: the file's own line ends.
        {"an LF file, a key added", "[a]\nx=1\n", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        {"an LF file, a section added", "[a]\nx=1\n", "b", "z", "3", "[a]\nx=1\n[b]\nz=3\n"},
        // A CR file's section is found, so no second one is added.
        {"a CR file, a key replaced", "[applic]\rappcurrent=0\rappalert=3\r", "applic", "appcurrent", "1",
         "[applic]\rappcurrent=1\rappalert=3\r"},
        {"a CR file, a key added", "[applic]\rappcurrent=0\r", "applic", "appdisplay", "1",
         "[applic]\rappcurrent=0\rappdisplay=1\r"},
        {"a CR file, a section added", "[a]\rx=1", "b", "z", "3", "[a]\rx=1\r[b]\rz=3\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ini);
        if (c.before != nullptr) folder.write("pelandra.ini", c.before);
        EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, ini.c_str()));
        EXPECT_EQ(folder.read("pelandra.ini"), c.after);
    }
}

TEST_F(ProfileFile, WriteReplacesInPlaceAndKeepsEveryOtherLine) {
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
    // The name is matched without regard to case but keeps the spelling it has in the file. The
    // blanks around the key and value go, and the line end stays \r\n.
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "7", ini.c_str()));
    // The new key goes after the last line of [applic] that is not blank, so the two empty lines
    // still separate it from [other]. It takes over the file's \r\n.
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

TEST_F(ProfileFile, WriteToALastLineWithoutEnding) {
    folder.write("pelandra.ini", "[a]\nx=1");
    // The old last line must get its line end first, or the result would be "x=1y=2" on one line.
    // The same holds when a new section follows.
    EXPECT_TRUE(WritePrivateProfileStringA("a", "y", "2", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[a]\nx=1\ny=2\n");
    folder.write("pelandra.ini", "[a]\nx=1");
    EXPECT_TRUE(WritePrivateProfileStringA("b", "y", "2", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[a]\nx=1\n[b]\ny=2\n");
}

TEST_F(ProfileFile, DeletesAKeyOrASection) {
    folder.write("pelandra.ini", "[a]\nx=1\ny=2\n[b]\nz=3\n");
    // A null value deletes the key's line; a null key, as further down, deletes the section with
    // its header and all its keys.
    EXPECT_TRUE(WritePrivateProfileStringA("a", "x", nullptr, ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[a]\ny=2\n[b]\nz=3\n");
    EXPECT_TRUE(WritePrivateProfileStringA("a", nullptr, nullptr, ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[b]\nz=3\n");
}

// A write changes the line that a read finds, so that the value written is
// the value read back: the first line of the key, with or without "=", in
// the first occurrence of the section; an unclosed header is no section.
TEST_F(ProfileFile, WriteChangesTheLineAReadFinds) {
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // With the section there twice, b of the second one is out of reach for a read, so the write
    // adds b to the first. For the same reason, deleting b finds nothing, changes nothing and
    // still succeeds. An unclosed header gets a proper section added after it.
    const Case cases[] = {
        {"a key without =", "[settings]\nscHeartAmt\nscHeartAmt=6\n", "settings", "scHeartAmt", "7",
         "[settings]\nscHeartAmt=7\nscHeartAmt=6\n"},
        {"a section twice", "[settings]\na=1\n[other]\n[settings]\nb=2\n", "settings", "b", "3",
         "[settings]\na=1\nb=3\n[other]\n[settings]\nb=2\n"},
        {"a deleted key of a second occurrence", "[settings]\na=1\n[settings]\nb=2\n", "settings", "b", nullptr,
         "[settings]\na=1\n[settings]\nb=2\n"},
        {"an unclosed header", "[settings\nscHeartAmt=5\n", "settings", "scHeartAmt", "6",
         "[settings\nscHeartAmt=5\n[settings]\nscHeartAmt=6\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("pelandra.ini", c.before);
        EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, ini.c_str()));
        EXPECT_EQ(folder.read("pelandra.ini"), c.after);
        // Reading back through the same names ties both calls together; a deleted key has to give
        // the default.
        EXPECT_EQ(read_key(ini, c.section, c.key, "dflt").text, c.value != nullptr ? c.value : "dflt");
    }
}

TEST_F(ProfileFile, RefusesALineBreakThatWouldWriteOtherKeys) {
    folder.write("pelandra.ini", "[settings]\nscHeartAmt=10\n");
    // Written as it stands, this value would add an [applic] section with a key of its own. A key
    // "a=b" would come back as key "a" with the value "b=5". Both are refused before the file is
    // touched.
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "5\n[applic]\nappdisplay=1", ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "a=b", "5", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\nscHeartAmt=10\n");
}

// Names that a read could never find again as written: the file stays as it
// was and the caller learns that the write did not happen.
TEST_F(ProfileFile, RefusesNamesThatNoReadFindsAgain) {
    const std::string before = "[settings]\nscHeartAmt=10\n[applic]\nappcurrent=1\n";
    struct Case {
        const char* section;
        const char* key;
    } cases[] = {
        {" settings", "scHeartAmt"}, {"settings\t", "scHeartAmt"}, {"settings", " scHeartAmt"},
        {"settings", "scHeartAmt "}, {"settings", ";comment"},     {"settings", "[applic]x"},
        {" settings", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + (c.key != nullptr ? c.key : "(section)"));
        folder.write("pelandra.ini", before);
        // Cleared for each case, so that the code checked below has to come from this call and not
        // from the case before.
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, "5", ini.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(folder.read("pelandra.ini"), before);
    }
}

TEST_F(ProfileFile, AReadOnlyFileOrFolderIsLeftAlone) {
    folder.write("pelandra.ini", "[settings]\nscHeartAmt=10\n");
    // The folder still takes new files, so replacing the file would be possible here; the file's
    // own mode has to be respected all the same. As root the mode would not hold the write back.
    chmod(ini.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "5", ini.c_str()));
    EXPECT_EQ(folder.read("pelandra.ini"), "[settings]\nscHeartAmt=10\n");

    std::filesystem::create_directory(folder.path() / "locked");
    std::string locked = folder.file("locked/pelandra.ini");
    { std::ofstream(locked) << "[settings]\nscHeartAmt=10\n"; }
    // Locked only after the file is inside. Then both changing that file and making a new one have
    // to fail.
    chmod(folder.file("locked").c_str(), 0555);
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "scHeartAmt", "5", locked.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("settings", "x", "5", folder.file("locked/new.ini").c_str()));
    // Makes the folder writable again, without which its entries could not be removed by an
    // ordinary user.
    chmod(folder.file("locked").c_str(), 0755);
    EXPECT_EQ(folder.read("locked/pelandra.ini"), "[settings]\nscHeartAmt=10\n");
    // A single entry means that the refused writes left no temporary file and no new.ini.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "locked"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ProfileFile, WritesThroughASymbolicLinkToItsTarget) {
    folder.write("real.ini", "[settings]\nscHeartAmt=10\n");
    // The ini path itself is the link. A write that put a new file in place of that path would
    // turn the link into a plain file and leave real.ini as it was.
    std::filesystem::create_symlink(folder.file("real.ini"), ini);
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "3", ini.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(folder.read("real.ini"), "[settings]\nscHeartAmt=3\n");
}

TEST_F(ProfileFile, KeepsTheFilesPermissions) {
    folder.write("pelandra.ini", "[settings]\nscHeartAmt=10\n");
    // A mode that new files do not usually get, so that finding it afterwards shows it was carried
    // over.
    chmod(ini.c_str(), 0640);
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "3", ini.c_str()));
    struct stat info {};
    ASSERT_EQ(stat(ini.c_str(), &info), 0);
    // Masks out the file type, which st_mode holds next to the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A writer killed at any moment leaves the old or the new file, whole.
TEST_F(ProfileFile, AKilledWriterNeverLeavesATornFile) {
    // The padding makes each write take long enough for a kill to land in the middle of it. Old
    // and new content have the same length, so only comparing the bytes tells them apart.
    const std::string padding(200000, 'p');
    const std::string old_content = "[settings]\nscHeartAmt=10\n[pad]\nx=" + padding + "\n";
    folder.write("pelandra.ini", old_content);
    const std::string new_content = "[settings]\nscHeartAmt=11\n[pad]\nx=" + padding + "\n";

    for (int round = 0; round < 30; ++round) {
        folder.write("pelandra.ini", old_content);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop and so never runs the rest of the test; only the
            // kill ends it.
            for (;;) {
                WritePrivateProfileStringA("settings", "scHeartAmt", "11", ini.c_str());
                WritePrivateProfileStringA("settings", "scHeartAmt", "10", ini.c_str());
            }
        }
        // The delay grows from 200 to 4173 microseconds over the 30 rounds, so the kill meets the
        // writer at different points of its work.
        usleep(static_cast<useconds_t>(200 + round * 137));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing changes the file while it is read,
        // and no dead process is left over.
        waitpid(child, &status, 0);
        std::string now = folder.read("pelandra.ini");
        ASSERT_TRUE(now == old_content || now == new_content) << "round " << round << ": " << now.size() << " bytes";
    }
}

// The names in the folder besides the settings file itself.
std::vector<std::string> other_files(const TempFolder& folder) {
    // The order of the entries is not defined, so callers rely on the number of names or on a
    // single name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename() != "pelandra.ini") names.push_back(entry.path().filename().string());
    }
    return names;
}

// Writers killed at random moments, several at a time, leave at most one
// temporary file, which the next write takes over; the settings file is
// always whole.
TEST_F(ProfileFile, KilledWritersLeaveAtMostOneTemporaryFile) {
    const std::string padding(200000, 'p');
    const std::string old_content = "[settings]\nscHeartAmt=10\n[pad]\nx=" + padding + "\n";
    const std::string new_content = "[settings]\nscHeartAmt=11\n[pad]\nx=" + padding + "\n";
    folder.write("pelandra.ini", old_content);
    // A new seed in each run, shown in the trace so that the same delays can be used again; when
    // exactly a kill lands still depends on the machine.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    constexpr int kWriters = 3;
    int rounds_with_temp = 0;

    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        std::vector<pid_t> writers;
        // All writers aim at the same file. They are killed one after another, so those still
        // alive may meet what a dead one left behind.
        for (int i = 0; i < kWriters; ++i) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (;;) {
                    WritePrivateProfileStringA("settings", "scHeartAmt", "11", ini.c_str());
                    WritePrivateProfileStringA("settings", "scHeartAmt", "10", ini.c_str());
                }
            }
            writers.push_back(child);
        }
        for (pid_t child : writers) {
            usleep(static_cast<useconds_t>(delay_us(random)));
            kill(child, SIGKILL);
        }
        // A separate loop, so that all writers are gone before the file and the folder are looked
        // at.
        for (pid_t child : writers) {
            int status = 0;
            waitpid(child, &status, 0);
        }
        std::string now = folder.read("pelandra.ini");
        ASSERT_TRUE(now == old_content || now == new_content) << now.size() << " bytes";
        std::vector<std::string> others = other_files(folder);
        // The message is built only on failure, when there are at least two names, so front and
        // back exist.
        ASSERT_LE(others.size(), 1u) << others.front() << ", " << others.back();
        if (!others.empty()) {
            EXPECT_EQ(others.front(), "pelandra.ini.tmp");
            // Counted but not checked, since it depends on timing whether a kill leaves a file;
            // the number goes into the test report at the end.
            ++rounds_with_temp;
        }
    }
    // The next write takes the killed writers' file over and leaves none.
    EXPECT_TRUE(WritePrivateProfileStringA("settings", "scHeartAmt", "12", ini.c_str()));
    EXPECT_EQ(read_key(ini, "settings", "scHeartAmt").text, "12");
    EXPECT_EQ(other_files(folder), std::vector<std::string>{});
    RecordProperty("rounds_that_left_a_temporary_file", rounds_with_temp);
}

// Writers at the same time never undo each other: each waits for the one
// that fills the temporary file, then edits the file that one left.
TEST_F(ProfileFile, WritersAtTheSameTimeKeepEachOthersChanges) {
    // The padding slows each write down so that the writers overlap.
    folder.write("pelandra.ini", "[settings]\nscHeartAmt=10\n[pad]\nx=" + std::string(100000, 'p') + "\n");
    constexpr int kWriters = 4;
    constexpr int kWrites = 40;
    std::vector<pid_t> writers;
    for (int i = 0; i < kWriters; ++i) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each writer counts up in a key of its own, so a change undone by another writer can
            // show as a missing key or a number below 40.
            const std::string key = "writer" + std::to_string(i);
            bool all = true;
            for (int n = 1; n <= kWrites; ++n) {
                // The call stands before "&& all" so that it still runs after an earlier failure;
                // the other way round, the first failure would skip the remaining writes.
                all = WritePrivateProfileStringA("counts", key.c_str(), std::to_string(n).c_str(), ini.c_str()) && all;
            }
            // Leaves without destructors or exit handlers, which belong to the parent: the child
            // holds a copy of the fixture and must not clean up for it.
            _exit(all ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The exit status means something only if the child ended by itself, hence the order of
        // the two tests.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    for (int i = 0; i < kWriters; ++i) {
        // The file had no [counts] section at first, so one writer adds it and the others must
        // find it there instead of adding their own.
        EXPECT_EQ(read_key(ini, "counts", ("writer" + std::to_string(i)).c_str()).text, std::to_string(kWrites));
    }
    EXPECT_EQ(read_key(ini, "settings", "scHeartAmt").text, "10");
    EXPECT_EQ(other_files(folder), std::vector<std::string>{});
}

}  // namespace
