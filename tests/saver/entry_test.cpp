/*
 * Checks where a command line leads at the program's start and when password mode applies. The
 * dispatch tests swap the global mode entry points for functions that add a word to one static
 * trail, so the trail must be emptied between cases and the saved entry points put back
 * afterwards. A line is handed to SetCommandLine, read by ReadMode and then run by RunMode; a
 * password change shows in the calls kept by the test seam instead of in the trail. The flag tests
 * fill the seam's registry and platform id, let the readers store them in globals, and reset all
 * of these at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/app.h"
#include "platform/forms/host_window.h"
#include "platform/test_seam.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/mCommandLine.h"
#include "saver/mMain.h"
#include "saver/mShared.h"

namespace {

// Records where each command line leads instead of going there.
struct Trail {
    // The functions installed as entry points capture nothing, so they reach the trail and the
    // flag below through these static functions.
    static std::vector<std::string>& steps() {
        static std::vector<std::string> s;
        return s;
    }
    static bool& another_copy() {
        static bool running = false;
        return running;
    }
};

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the replacement, since TearDown has only this copy to restore from.
        m_saved = ModeEntries();
        ModeEntries() = ModeEntryPoints{
            [] { Trail::steps().push_back("settings"); },
            [] { Trail::steps().push_back("preview"); },
            [] { Trail::steps().push_back("saver"); },
            [] {
                Trail::steps().push_back("instance-test");
                return Trail::another_copy();
            },
            [] { Trail::steps().push_back("end"); },
        };
        Trail::steps().clear();
        Trail::another_copy() = false;
        pelandra::test_seam::clear_password_change_calls();
    }
    void TearDown() override { ModeEntries() = m_saved; }

    // Dispatches as Main does: the mode read from the command line's words
    // and raw text, then the dispatch on its mode text. The host's form
    // (Linux: a first word with a dash) is noted, not run, for it ends the
    // program.
    static void dispatch(const std::string& raw) {
        std::vector<std::string> parts = {"pelandra"};
        // The whole raw text becomes one argument, so "/p 1234" arrives as a single word. An empty
        // line adds no argument at all rather than an empty one.
        if (!raw.empty()) parts.push_back(raw);
        std::vector<char*> argv;
        // The pointers are taken only once the list of words is complete, because a growing vector
        // could move the strings they point into.
        for (auto& p : parts) argv.push_back(p.data());
        SetCommandLine(static_cast<int>(argv.size()), argv.data());
        if (ReadMode(CommandArguments(), Command(), HostWindowsExist()) == CommandMode::HostOptions) {
            Trail::steps().push_back("host-options");
            return;
        }
        RunMode(ModeText(Command()));
    }

private:
    ModeEntryPoints m_saved{};
};

TEST_F(EntryTest, EveryCommandLineReachesItsMode) {
    struct Case {
        const char* command_line;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> saver = {"instance-test", "saver"};
    // Where a host lends windows (Linux), "-s" is the host's form, which
    // knows no such option: a usage error, status 1 (tests/hack). Elsewhere
    // it is a switch of no mode, so a session.
    const std::vector<std::string> dash_s = HostWindowsExist() ? std::vector<std::string>{"host-options"} : saver;
    // Case, leading blanks and whatever follows the letter do not change the mode, and an unknown
    // switch or plain word starts a session. A session must pass the instance test before the
    // saver. The "/a" lines expect an empty trail because a password change runs none of the
    // replaced entry points.
    const Case cases[] = {
        {"/s", saver},
        {"  /S  ", saver},
        {"/S 123", saver},
        {"", saver},
        {"-s", dash_s},
        {"X", saver},
        {"/Q", saver},
        {"/", saver},
        {"/c", {"settings"}},
        {"/C:1234", {"settings"}},
        {"/c 1234", {"settings"}},
        {"/p 1234", {"preview"}},
        {"/P:1234", {"preview"}},
        {"/p", {"preview"}},
        {"/a 1234", {}},
        {"/A:1234", {}},
    };
    for (const Case& c : cases) {
        Trail::steps().clear();
        dispatch(c.command_line);
        EXPECT_EQ(Trail::steps(), c.expected) << '"' << c.command_line << '"';
    }
}

TEST(CommandMode, IsReadFromTheWordsAndTheModeText) {
    struct Case {
        std::vector<std::string> words;
        bool host_windows;
        CommandMode mode;
    };
    // The host flag matters only when the first word starts with a dash: "-s" is a host option
    // with it and a session without it. A dash in a later word, as in "/p -1", leaves the mode as
    // it is.
    const Case cases[] = {
        {{"-s"}, true, CommandMode::HostOptions},
        {{"-root"}, true, CommandMode::HostOptions},
        {{"--window-id", "0x10"}, true, CommandMode::HostOptions},
        {{"-s"}, false, CommandMode::Session},
        {{"-root"}, false, CommandMode::Session},
        {{"/p", "-1"}, true, CommandMode::Preview},
        {{"/c"}, true, CommandMode::Settings},
        {{"  /c:12"}, false, CommandMode::Settings},
        {{"/A", "5"}, true, CommandMode::PasswordChange},
        {{"/s"}, true, CommandMode::Session},
        {{}, true, CommandMode::Session},
        {{"x"}, true, CommandMode::Session},
    };
    for (const Case& c : cases) {
        std::string raw;
        // Joins the words with single blanks, so that the raw text agrees with the list:
        // "--window-id" and "0x10" give "--window-id 0x10".
        for (std::size_t i = 0; i < c.words.size(); ++i) raw += (i > 0 ? " " : "") + c.words[i];
        EXPECT_EQ(ReadMode(c.words, raw, c.host_windows), c.mode) << raw << " " << c.host_windows;
    }
    // The outer blanks go and the letters are raised, while the blank before the number stays.
    EXPECT_EQ(ModeText("  /p 12 "), "/P 12");
    EXPECT_EQ(ModeOfText("/P 12"), CommandMode::Preview);
    EXPECT_EQ(ModeOfText("/p"), CommandMode::Session);  // the mode text is upper-cased first
}

TEST_F(EntryTest, AFullScreenStartEndsAtOnceWhileAnotherCopyRuns) {
    Trail::another_copy() = true;
    dispatch("/s");
    // The saver entry must be missing: finding another copy leads straight to the end.
    EXPECT_EQ(Trail::steps(), (std::vector<std::string>{"instance-test", "end"}));
    // Settings and preview never look for another copy.
    Trail::steps().clear();
    // The flag for another copy is still set here, so a mode that made the instance test would
    // leave its word in the trail.
    dispatch("/c");
    dispatch("/p 1");
    EXPECT_EQ(Trail::steps(), (std::vector<std::string>{"settings", "preview"}));
}

TEST_F(EntryTest, PasswordChangeGetsTheParentWindowFromTheRawCommandLine) {
    struct Case {
        const char* command_line;
        INT_PTR parent;
    };
    // Blanks within the number are dropped, so "1 2 3" reads as 123, and a minus sign is kept.
    const Case cases[] = {
        {"/a 1234", 1234},
        {"/A 1234", 1234},
        {"/a:1234", 0},  // ":1234" is no number
        {"/a", 0},
        {"/a 12.5", 12},        // halves to the even neighbour
        {"/a 99999999999", 0},  // no 32-bit handle: no parent window
        {"/a -5", -5},
        {"/a 1 2 3", 123},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a count of one means this command line made exactly one
        // call.
        pelandra::test_seam::clear_password_change_calls();
        dispatch(c.command_line);
        const auto& calls = pelandra::test_seam::password_change_calls();
        // Stops the test when there is no call, because the lines below read the first element.
        ASSERT_EQ(calls.size(), 1u) << c.command_line;
        EXPECT_EQ(calls[0].provider, "SCRSAVE");
        EXPECT_EQ(reinterpret_cast<INT_PTR>(calls[0].parent), c.parent) << c.command_line;
        EXPECT_EQ(calls[0].reserved1, 0u);
        EXPECT_EQ(calls[0].reserved2, 0u);
    }
    EXPECT_TRUE(Trail::steps().empty());
}

TEST(WindowHandleReading, GivesNoWindowForNumbersThatDoNotFit) {
    EXPECT_EQ(ReadWindowHandle("1234"), 1234);
    // The largest signed 32-bit number still counts as a handle, and one more gives 0. On the
    // negative side the smallest value, -2147483648, is accepted too.
    EXPECT_EQ(ReadWindowHandle("2147483647"), 2147483647);
    EXPECT_EQ(ReadWindowHandle("2147483648"), 0);
    // Written as a subtraction because 2147483648 by itself does not fit an int.
    EXPECT_EQ(ReadWindowHandle("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ReadWindowHandle("1e300"), 0);
    EXPECT_EQ(ReadWindowHandle("abc"), 0);
}

class PasswordFlagTest : public ::testing::Test {
protected:
    void SetUp() override { pelandra::test_seam::registry_clear(); }
    void TearDown() override {
        pelandra::test_seam::registry_clear();
        // The platform id and the two globals outlive a test, so they are reset here to keep one
        // test's values out of the next.
        pelandra::test_seam::set_platform_id(std::nullopt);
        g_iUsePassword = 0;
        g_lPlatformId = 0;
    }
    static constexpr const char* kPath = "Control Panel\\Desktop";
    static constexpr const char* kName = "ScreenSaveUsePassword";
};

TEST_F(PasswordFlagTest, ReadsTheRegistryValueWithItsQuirks) {
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas in the table can capture nothing and use the
        // static path and name instead.
        void (*store)();
        std::string text;
        std::int16_t flag;
    };
    // A DWORD comes back as three characters: 1 as "001", and 1234 cut to "123", which makes the
    // flag 123. The text "70000" does not fit the 16-bit flag and gives 1. A missing key, a
    // missing value and an empty text all read as empty text and flag 0.
    const Case cases[] = {
        {"dword 1", [] { pelandra::test_seam::registry_set_dword(HKEY_CURRENT_USER, kPath, kName, 1); }, "001", 1},
        {"dword 0", [] { pelandra::test_seam::registry_set_dword(HKEY_CURRENT_USER, kPath, kName, 0); }, "000", 0},
        {"dword 1234", [] { pelandra::test_seam::registry_set_dword(HKEY_CURRENT_USER, kPath, kName, 1234); }, "123",
         123},
        {"text 1", [] { pelandra::test_seam::registry_set_string(HKEY_CURRENT_USER, kPath, kName, "1"); }, "1", 1},
        {"text 0", [] { pelandra::test_seam::registry_set_string(HKEY_CURRENT_USER, kPath, kName, "0"); }, "0", 0},
        {"text 70000", [] { pelandra::test_seam::registry_set_string(HKEY_CURRENT_USER, kPath, kName, "70000"); },
         "70000", 1},
        {"binary 01 00 00 00",
         [] {
             // Four bytes are stored and three come back. The expected string is given its length
             // because its zero bytes would otherwise end it after the first character.
             pelandra::test_seam::registry_set_raw(HKEY_CURRENT_USER, kPath, kName, REG_BINARY, {1, 0, 0, 0});
         },
         std::string("\x01\x00\x00", 3), 0},
        {"other case",
         [] {
             // The key and the value are stored in other letter case than they are looked up with,
             // and must still be found.
             pelandra::test_seam::registry_set_string(HKEY_CURRENT_USER, "control panel\\DESKTOP",
                                                      "screensaveusepassword", "1");
         },
         "1", 1},
        {"no value", [] { pelandra::test_seam::registry_set_string(HKEY_CURRENT_USER, kPath, "Other", "1"); }, "", 0},
        {"no key", [] {}, "", 0},
        {"empty text", [] { pelandra::test_seam::registry_set_string(HKEY_CURRENT_USER, kPath, kName, ""); }, "", 0},
    };
    for (const Case& c : cases) {
        pelandra::test_seam::registry_clear();
        c.store();
        // The root is passed as a number; 0x80000001 is HKEY_CURRENT_USER, where the cases store
        // their values.
        EXPECT_EQ(ReadRegistryValue(0x80000001u, kPath, kName), c.text) << c.label;
        ReadPasswordFlag();
        // The global keeps its value from case to case, so a 0 expected after a 1 also shows that
        // the reader overwrites the old flag.
        EXPECT_EQ(g_iUsePassword, c.flag) << c.label;
        // Checked for failed lookups as well: a key that opened must be closed even when the value
        // is not there.
        EXPECT_EQ(pelandra::test_seam::registry_open_keys(), 0) << c.label << ": a key was left open";
    }
}

TEST_F(PasswordFlagTest, ARootOutsideThePredefinedOnesReadsNothing) {
    // The value really is stored under this root, so the empty result below comes from the root
    // being refused and not from a missing value.
    pelandra::test_seam::registry_set_string(reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000007u)), kPath, kName,
                                             "1");
    pelandra::test_seam::registry_set_string(HKEY_DYN_DATA, kPath, kName, "1");
    EXPECT_EQ(ReadRegistryValue(0x80000007u, kPath, kName), "");
    EXPECT_EQ(ReadRegistryValue(0x7FFFFFFFu, kPath, kName), "");
    // HKEY_DYN_DATA, 0x80000006, is still accepted, while the number after it and one below the
    // predefined range are not.
    EXPECT_EQ(ReadRegistryValue(0x80000006u, kPath, kName), "1");
}

TEST_F(PasswordFlagTest, PasswordModeNeedsTheFlagOutsideTheNtFamily) {
    struct Case {
        std::optional<DWORD> platform;
        const char* flag;
        bool password_mode;
    };
    // Platform 2 is the NT family, where the flag has no effect. Platforms 1 and 0 follow the
    // flag, and without a platform id the mode stays off even with the flag set.
    const Case cases[] = {
        {2, "1", false}, {1, "1", true}, {1, "0", false}, {0, "1", true}, {std::nullopt, "1", false},
    };
    for (const Case& c : cases) {
        pelandra::test_seam::set_platform_id(c.platform);
        pelandra::test_seam::registry_set_string(HKEY_CURRENT_USER, kPath, kName, c.flag);
        // Both readers must run before the question, since they fill the globals for the platform
        // and the flag from what was just stored.
        ReadOSVersion();
        ReadPasswordFlag();
        EXPECT_EQ(IsPasswordMode(), c.password_mode) << (c.platform ? *c.platform : 99) << " " << c.flag;
    }
}

}  // namespace
