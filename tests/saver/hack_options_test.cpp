// Reading the command line of the XScreenSaver form: one table of command
// lines and what each asks for.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "saver/hack_options.h"

namespace {

using Action = HackOptions::Action;

// Extraction with >> splits at any run of whitespace and knows no quoting, so a line of the table
// cannot hold an empty word or a word with a blank inside. An empty line gives an empty list.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The defaults are the result of a command line that asks for nothing, so a row names just the
// fields that differ: "-fps -no-fps" expects {}. The designated initializers must follow the order
// of declaration, so moving a field here breaks rows that name it together with another.
struct Expected {
    Action action = Action::Run;
    std::optional<std::uint32_t> window_id = std::nullopt;
    bool own_window = false;
    bool root = false;
    bool show_fps = false;
    std::optional<std::int32_t> hearts = std::nullopt;
    std::size_t warnings = 0;
};

TEST(HackOptions, EveryCommandLineReadsAsItsOptions) {
    struct Case {
        const char* line;
        Expected expected;
    };
    // Where a row has several options, it also fixes how they combine. "-fps -no-fps" ends with
    // the frame rate off, so the later word wins, and "-root --help -bogus" stays a call for help
    // with root kept, so the unknown word after --help must not turn it into a failure. For
    // hearts, a whole number out of range is pulled to 1 or 20 with a warning, while a value that
    // is no whole number, such as 5.5, fails.
    const Case cases[] = {
        {"-root", {.root = true}},
        {"--root", {.root = true}},
        {"--root --window-id 0x2a00007", {.window_id = 0x2a00007, .root = true}},
        {"-window-id 0X1F", {.window_id = 0x1F}},
        {"-window-id 12345", {.window_id = 12345}},
        {"-window-id 4294967295", {.window_id = 4294967295u}},
        {"-window", {.own_window = true}},
        {"--window --fps", {.own_window = true, .show_fps = true}},
        {"-fps -no-fps", {}},
        {"-root -hearts 7", {.root = true, .hearts = 7}},
        {"-hearts 1", {.hearts = 1}},
        {"-hearts 20", {.hearts = 20}},
        {"-hearts +3", {.hearts = 3}},
        // Outside 1 to 20: the nearest end, with a warning.
        {"-hearts 0", {.hearts = 1, .warnings = 1}},
        {"-hearts -4", {.hearts = 1, .warnings = 1}},
        {"-hearts 21", {.hearts = 20, .warnings = 1}},
        {"-hearts 99999999999999999999", {.hearts = 20, .warnings = 1}},
        // The common options that a hack in a given window leaves unused.
        {"-root -visual TrueColor -install -noinstall -mono -geometry 640x480+0+0", {.root = true}},
        {"-h", {.action = Action::Help}},
        {"--help", {.action = Action::Help}},
        {"-root --help -bogus", {.action = Action::Help, .root = true}},
        {"--version", {.action = Action::Version}},
        {"-version", {.action = Action::Version}},
        // Mistakes: an unknown option, a missing or wrong value, a plain word.
        {"-bogus", {.action = Action::Fail}},
        {"-s", {.action = Action::Fail}},
        {"---root", {.action = Action::Fail}},
        {"-", {.action = Action::Fail}},
        {"-root extra", {.action = Action::Fail, .root = true}},
        {"-window-id", {.action = Action::Fail}},
        {"-window-id 0", {.action = Action::Fail}},
        {"-window-id 0x", {.action = Action::Fail}},
        {"-window-id 0x1g", {.action = Action::Fail}},
        {"-window-id -5", {.action = Action::Fail}},
        {"-window-id 0x100000000", {.action = Action::Fail}},
        {"-window-id 4294967296", {.action = Action::Fail}},
        {"-hearts", {.action = Action::Fail}},
        {"-hearts ten", {.action = Action::Fail}},
        {"-hearts 5.5", {.action = Action::Fail}},
        {"-visual", {.action = Action::Fail}},
        {"-geometry", {.action = Action::Fail}},
        {"-display :0 -root", {.action = Action::Fail}},
    };
    for (const Case& c : cases) {
        // The expectations below compare fields without naming the row, so the trace adds the
        // command line to their failure messages.
        SCOPED_TRACE(c.line);
        const HackOptions options = ParseHackOptions(words_of(c.line));
        EXPECT_EQ(options.action, c.expected.action);
        // This checks both directions: a failure must carry an error text, and a run, help or
        // version result must leave it empty.
        EXPECT_EQ(options.action == Action::Fail, !options.error.empty());
        // After a failure just the action and the presence of an error count; the other fields are
        // not compared, whatever the row gives for them.
        if (c.expected.action == Action::Fail) continue;
        EXPECT_EQ(options.window_id, c.expected.window_id);
        EXPECT_EQ(options.own_window, c.expected.own_window);
        EXPECT_EQ(options.root, c.expected.root);
        EXPECT_EQ(options.show_fps, c.expected.show_fps);
        EXPECT_EQ(options.hearts, c.expected.hearts);
        // The number of warnings is compared, not their wording.
        EXPECT_EQ(options.warnings.size(), c.expected.warnings);
    }
}

// Each check looks for the word anywhere in the message, so the rest of the wording may change.
// For a bad value the word at fault is the value itself, 0xZZ or ten, and not the option before
// it.
TEST(HackOptions, TheErrorNamesTheWordAtFault) {
    EXPECT_NE(ParseHackOptions(words_of("-root -bogus")).error.find("-bogus"), std::string::npos);
    EXPECT_NE(ParseHackOptions(words_of("-window-id 0xZZ")).error.find("0xZZ"), std::string::npos);
    EXPECT_NE(ParseHackOptions(words_of("--hearts ten")).error.find("ten"), std::string::npos);
}

// The first word alone decides: "/p" followed by "-1234" is refused although a later word has a
// dash. "-s" is accepted here and yet fails in ParseHackOptions, so an unknown dashed option is
// reported as a mistake of this form.
TEST(HackOptions, OnlyAFirstWordWithADashIsThisForm) {
    EXPECT_TRUE(IsHackCommandLine({"-root"}));
    EXPECT_TRUE(IsHackCommandLine({"--window-id", "0x10"}));
    EXPECT_TRUE(IsHackCommandLine({"-s"}));
    EXPECT_FALSE(IsHackCommandLine({}));
    EXPECT_FALSE(IsHackCommandLine({""}));
    EXPECT_FALSE(IsHackCommandLine({"/s"}));
    EXPECT_FALSE(IsHackCommandLine({"/p", "-1234"}));
    EXPECT_FALSE(IsHackCommandLine({"X"}));
}

TEST(HackOptions, WindowIdsAreHexadecimalAfter0xOrDecimal) {
    EXPECT_EQ(ParseWindowId("0x400008"), 0x400008u);
    EXPECT_EQ(ParseWindowId("0XaBc"), 0xABCu);
    EXPECT_EQ(ParseWindowId("4194312"), 4194312u);
    EXPECT_EQ(ParseWindowId("0777"), 777u);  // decimal, whatever its leading zero
    // The parser is strict: zero, signs, blanks on either side and trailing letters all give
    // nullopt. Trimming belongs to ReadEnvironmentWindow, which accepts " 4194312\n" below.
    for (const char* bad : {"", "0", "0x0", "x10", " 0x10", "0x10 ", "12a", "+12", "0x-1"}) {
        EXPECT_EQ(ParseWindowId(bad), std::nullopt) << bad;
    }
}

TEST(HackOptions, TheEnvironmentWindowIsReadAsTheDaemonsDisplayModesReadIt) {
    using Kind = EnvironmentWindow::Kind;
    // The id is 0 unless the kind is Window. The text is the value without its outer whitespace,
    // with inner blanks kept: " 0x10 junk " becomes "0x10 junk".
    struct Row {
        const char* value;
        Kind kind;
        std::uint32_t id;
        const char* text;
    };
    // The rows separate two kinds of unusable value. Text that does not read as a number is
    // NotAnId, including "0x" with no digits; a well-formed number that is 0 or exceeds 32 bits,
    // such as 4294967296, is NoWindow.
    const Row rows[] = {
        {"0x400008", Kind::Window, 0x400008u, "0x400008"},
        {" 4194312\n", Kind::Window, 4194312u, "4194312"},
        {"", Kind::Absent, 0, ""},
        {" \t", Kind::Absent, 0, ""},
        {"abc", Kind::NotAnId, 0, "abc"},
        {"0x", Kind::NotAnId, 0, "0x"},
        {"12abc", Kind::NotAnId, 0, "12abc"},
        {" 0x10 junk ", Kind::NotAnId, 0, "0x10 junk"},
        {"0", Kind::NoWindow, 0, "0"},
        {"0x0", Kind::NoWindow, 0, "0x0"},
        {"0x100000000", Kind::NoWindow, 0, "0x100000000"},
        {"4294967296", Kind::NoWindow, 0, "4294967296"},
    };
    for (const Row& row : rows) {
        const EnvironmentWindow window = ReadEnvironmentWindow(row.value);
        EXPECT_EQ(window.kind, row.kind) << row.value;
        EXPECT_EQ(window.id, row.id) << row.value;
        EXPECT_EQ(window.text, row.text) << row.value;
    }
    // A null pointer is what getenv returns for an unset variable; it must read the same as an
    // empty or blank value.
    EXPECT_EQ(ReadEnvironmentWindow(nullptr).kind, Kind::Absent);
}

TEST(HackOptions, TheUsageNamesEveryOptionAndTheVersionTheProgram) {
    const std::string usage = HackUsage();
    for (const char* option : {"--root", "--window", "--window-id", "--hearts", "--fps", "--help", "--version",
                               "--visual", "--install", "--noinstall", "--mono", "--geometry"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Searching backwards from position 0 can match just at the start, so a result of 0 means that
    // the text begins with the program's name.
    EXPECT_EQ(HackVersion().rfind("pelandra ", 0), 0u);
    EXPECT_EQ(HackVersion().back(), '\n');
}

// Each option is told in whole sentences: a capital first, a full stop last;
// so is every paragraph after the synopsis.
TEST(HackOptions, TheUsageIsWrittenInWholeSentences) {
    // Descriptions start after 18 characters, and continuation lines are indented by as many
    // blanks. A change to the layout of the usage text has to change this number too.
    constexpr std::size_t kDescriptionColumn = 18;
    std::istringstream lines(HackUsage());
    std::vector<std::string> descriptions;
    std::vector<std::string> paragraphs;
    bool in_option = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.rfind("Usage:", 0) == 0) {
            in_option = false;
            // The last element is the paragraph being collected. A blank line opens a new one
            // unless the last is still empty, so repeated blank lines add nothing. Plain text is
            // appended to the last element, so a blank or "Usage:" line must come before it.
            if (!line.empty() || paragraphs.empty() || !paragraphs.back().empty()) paragraphs.emplace_back();
            continue;
        }
        if (line.rfind("  -", 0) == 0) {
            // A line that ends before the description column yields an empty text. Continuations
            // are joined with a leading blank, which the capital check would reject, so a
            // description has to begin on its option's own line.
            descriptions.push_back(line.size() > kDescriptionColumn ? line.substr(kDescriptionColumn) : "");
            in_option = true;
        } else if (in_option && line.rfind(std::string(kDescriptionColumn, ' '), 0) == 0) {
            descriptions.back() += " " + line.substr(kDescriptionColumn);
        } else {
            paragraphs.back() += paragraphs.back().empty() ? line : " " + line;
        }
    }
    // Without this minimum, a usage text whose options were not recognised would leave the loop
    // below with nothing to check, and the test would pass.
    EXPECT_GE(descriptions.size(), 7u);
    for (const std::string& text : descriptions) {
        // This has to stop the test, because front() and back() on an empty string are undefined.
        ASSERT_FALSE(text.empty()) << "an option without a description";
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front()))) << text;
        EXPECT_EQ(text.back(), '.') << text;
    }
    for (const std::string& text : paragraphs) {
        // Empty elements are left by blank and "Usage:" lines and hold no sentence to check.
        if (text.empty()) continue;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front()))) << text;
        EXPECT_EQ(text.back(), '.') << text;
    }
}

}  // namespace
