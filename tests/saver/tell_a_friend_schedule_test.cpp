// The tell-a-friend schedule's decisions on a settings file in a folder of the
// test's own: for each stored schedule, whether the session end is counted,
// finds the mailer due, or finds the schedule done; and the file as the
// decision leaves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/test_seam.h"
#include "saver/mSettings.h"
#include "saver/mShared.h"
#include "saver/mTellAFriend.h"
#include "tests/support/temp_folder.h"

namespace {

// The settings file as the program lays it down, with the schedule's keys as
// given; a null key is left out. No blank line: Wine's profile writer, which
// the Windows build uses, drops them (whether ours keeps them is a test of
// the POSIX profile services).
std::string settings_file(const char* display, const char* current, const char* alert) {
    std::string text = "[settings]\r\nscHeartAmt=10\r\n[applic]\r\n";
    if (display != nullptr) text += std::string("appdisplay=") + display + "\r\n";
    if (current != nullptr) text += std::string("appcurrent=") + current + "\r\n";
    if (alert != nullptr) text += std::string("appalert=") + alert + "\r\n";
    return text;
}

enum class Decision { Counted, Due, Never };

std::ostream& operator<<(std::ostream& out, Decision decision) {
    switch (decision) {
        case Decision::Counted: return out << "counted";
        case Decision::Due: return out << "due";
        case Decision::Never: return out << "never";
    }
    return out;
}

struct ScheduleCase {
    const char* name;
    const char* display;
    const char* current;
    const char* alert;
    Decision decision;
    // The count written back when the session is counted.
    const char* written = nullptr;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << c.name; }

class ScheduleFile : public ::testing::Test {
protected:
    std::string path() const { return m_folder.file("pelandra.ini"); }
    std::string content() const { return m_folder.read("pelandra.ini"); }
    bool exists() const { return std::filesystem::exists(path()); }
    void store(const std::string& text) const { m_folder.write("pelandra.ini", text); }

private:
    TempFolder m_folder;
};

class ScheduleDecision : public ScheduleFile, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleDecision, IsCountedDueOrNeverAndOnlyACountedEndWritesTheFile) {
    const ScheduleCase& c = GetParam();
    const std::string before = settings_file(c.display, c.current, c.alert);
    store(before);

    const bool due = IsMailerDue(path());

    EXPECT_EQ(due, c.decision == Decision::Due) << c.decision;
    if (c.decision == Decision::Counted) {
        ASSERT_NE(c.written, nullptr);
        EXPECT_EQ(content(), settings_file(c.display, c.written, c.alert));
        EXPECT_EQ(g_sAppCurrent, c.written);
    } else {
        EXPECT_EQ(content(), before) << "a " << c.decision << " schedule wrote the file";
    }
}

INSTANTIATE_TEST_SUITE_P(StoredValues, ScheduleDecision,
                         ::testing::Values(
                             // Only a display flag of exactly 1 keeps the schedule going.
                             ScheduleCase{"DisplayZero", "0", "0", "3", Decision::Never},
                             ScheduleCase{"DisplayZeroWhenTheCountIsDue", "0", "9", "3", Decision::Never},
                             ScheduleCase{"DisplayLeadingZero", "01", "0", "3", Decision::Never},
                             ScheduleCase{"DisplayOnePointZero", "1.0", "0", "3", Decision::Never},
                             ScheduleCase{"DisplayYes", "yes", "0", "3", Decision::Never},
                             ScheduleCase{"DisplayOneWithMore", " 1x", "0", "3", Decision::Never},
                             ScheduleCase{"DisplayEmpty", "", "0", "3", Decision::Never},
                             ScheduleCase{"DisplayAbsent", nullptr, "0", "3", Decision::Never},
                             ScheduleCase{"DisplayAbsentWithNothingElse", nullptr, nullptr, nullptr, Decision::Never},
                             // The file format itself drops blanks and quotes around a value.
                             ScheduleCase{"DisplayOneQuoted", "\"1\"", "0", "3", Decision::Counted, "1"},
                             // Counted while the count stays below the alert, as 16-bit numbers.
                             ScheduleCase{"FirstSession", "1", "0", "3", Decision::Counted, "1"},
                             ScheduleCase{"LastSessionBelowTheAlert", "1", "2", "3", Decision::Counted, "3"},
                             ScheduleCase{"NegativeCount", "1", "-5", "3", Decision::Counted, "-4"},
                             ScheduleCase{"LowestCount", "1", "-32768", "-32767", Decision::Counted, "-32767"},
                             ScheduleCase{"HighestCountBelowTheAlert", "1", "32766", "32767", Decision::Counted,
                                          "32767"},
                             // Fractions compare rounded, halves to the even neighbour, and count
                             // on as fractions; an exponent is written back as plain decimal.
                             ScheduleCase{"CountTwoAndAHalfReadsAsTwo", "1", "2.5", "3", Decision::Counted, "3.5"},
                             ScheduleCase{"CountBelowAHalfReadsAsZero", "1", "0.4", "1", Decision::Counted, "1.4"},
                             ScheduleCase{"AlertThreeAndAHalfReadsAsFour", "1", "3", "3.5", Decision::Counted, "4"},
                             ScheduleCase{"CountInExponentForm", "1", "1e1", "20", Decision::Counted, "11"},
                             ScheduleCase{"CountThreeAndAHalfReadsAsFour", "1", "3.5", "4", Decision::Due},
                             ScheduleCase{"CountMinusAHalfReadsAsZero", "1", "-0.5", "0", Decision::Due},
                             // Due from the alert on.
                             ScheduleCase{"CountAtTheAlert", "1", "3", "3", Decision::Due},
                             ScheduleCase{"CountBeyondTheAlert", "1", "9", "3", Decision::Due},
                             ScheduleCase{"HighestCountAtTheAlert", "1", "32767", "32767", Decision::Due},
                             // A count or alert that does not convert makes the mailer due.
                             ScheduleCase{"CountBeyondSixteenBits", "1", "40000", "3", Decision::Due},
                             ScheduleCase{"CountBelowSixteenBits", "1", "-32769", "3", Decision::Due},
                             ScheduleCase{"AlertBeyondSixteenBits", "1", "0", "70000", Decision::Due},
                             ScheduleCase{"CountNotANumber", "1", "abc", "3", Decision::Due},
                             ScheduleCase{"CountEmpty", "1", "", "3", Decision::Due},
                             ScheduleCase{"CountAbsent", "1", nullptr, "3", Decision::Due},
                             ScheduleCase{"AlertNotANumber", "1", "0", "x3", Decision::Due},
                             ScheduleCase{"AlertEmpty", "1", "0", "", Decision::Due},
                             ScheduleCase{"AlertAbsent", "1", "0", nullptr, Decision::Due}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ScheduleFile, WithoutASettingsFileTheScheduleIsDoneAndNoFileIsMade) {
    ASSERT_FALSE(exists());
    EXPECT_FALSE(IsMailerDue(path()));
    EXPECT_FALSE(exists());
}

TEST_F(ScheduleFile, CountsEachSessionEndUntilTheAlertAndThenStaysDue) {
    store(settings_file("1", "0", "3"));
    for (const char* written : {"1", "2", "3"}) {
        EXPECT_FALSE(IsMailerDue(path())) << written;
        EXPECT_EQ(content(), settings_file("1", written, "3"));
    }
    // Finding it due writes nothing, so it stays due until the mailer is
    // started (the tell-a-friend step below).
    for (int end = 0; end < 2; ++end) {
        EXPECT_TRUE(IsMailerDue(path()));
        EXPECT_EQ(content(), settings_file("1", "3", "3"));
    }
}

TEST_F(ScheduleFile, AFractionalCountGoesOnAsAFractionUntilItRoundsToTheAlert) {
    store(settings_file("1", "2.5", "3"));
    EXPECT_FALSE(IsMailerDue(path()));  // 2.5 reads as 2
    EXPECT_EQ(content(), settings_file("1", "3.5", "3"));
    EXPECT_TRUE(IsMailerDue(path()));  // 3.5 reads as 4
    EXPECT_EQ(content(), settings_file("1", "3.5", "3"));
}

TEST_F(ScheduleFile, TheOtherLinesOfTheFileStayAsTheyWere) {
    const std::string around =
        "; laid down by the installer\r\n[settings]\r\nscHeartAmt=7\r\n[applic]\r\n"
        "appalert=5\r\nappdisplay=1\r\nother=x\r\nappcurrent=4\r\n[more]\r\nappcurrent=9\r\n";
    store(around);
    EXPECT_FALSE(IsMailerDue(path()));
    EXPECT_EQ(content(),
              "; laid down by the installer\r\n[settings]\r\nscHeartAmt=7\r\n[applic]\r\n"
              "appalert=5\r\nappdisplay=1\r\nother=x\r\nappcurrent=5\r\n[more]\r\nappcurrent=9\r\n");
    EXPECT_TRUE(IsMailerDue(path()));
}

// The step at the end of a session, without a start of the mailer: online and
// offline, the mailer missing or not a program.
struct StepCase {
    const char* name;
    std::optional<std::string> settings;  // nullopt: no settings file
    bool online;
    bool mailer_is_a_folder;           // otherwise no mailer at all
    std::optional<std::string> after;  // nullopt: still no settings file
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class TellAFriendStep : public ScheduleFile, public ::testing::WithParamInterface<StepCase> {
protected:
    void TearDown() override { pelandra::test_seam::set_online(std::nullopt); }
};

TEST_P(TellAFriendStep, MarksTheMailerOfferedOnlyWhenDueAndOnline) {
    const StepCase& c = GetParam();
    if (c.settings) store(*c.settings);
    TempFolder program;
    const std::string mailer = program.file("pelandrasend");
    if (c.mailer_is_a_folder) std::filesystem::create_directory(mailer);
    pelandra::test_seam::set_online(c.online);

    RunTellAFriend(path(), mailer);

    if (c.after) {
        EXPECT_EQ(content(), *c.after);
    } else {
        EXPECT_FALSE(exists());
    }
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnds, TellAFriendStep,
    ::testing::Values(
        StepCase{"CountingOnline", settings_file("1", "1", "3"), true, false, settings_file("1", "2", "3")},
        StepCase{"DueOfflineWritesNothingAndStaysDue", settings_file("1", "3", "3"), false, false,
                 settings_file("1", "3", "3")},
        StepCase{"DueOnlineWithTheMailerMissingIsMarkedAllTheSame", settings_file("1", "3", "3"), true, false,
                 settings_file("0", "3", "3")},
        StepCase{"DueOnlineWithAMailerThatCannotStartIsMarkedAllTheSame", settings_file("1", "abc", "3"), true, true,
                 settings_file("0", "abc", "3")},
        StepCase{"DoneOnline", settings_file("yes", "9", "3"), true, false, settings_file("yes", "9", "3")},
        StepCase{"NoSettingsFileOnline", std::nullopt, true, false, std::nullopt}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
