// The tell-a-friend schedule over real session ends, with the settings file
// on disk: counting, due, done; offline leaves it due; the mailer started by
// its full path without waiting; a missing mailer caught silently.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "session_fixture.h"

namespace session_test {
namespace {

std::string schedule(const std::string& display_flag, const std::string& current, const std::string& alert)
{
    return "[settings]\nscHeartAmt=2\n\n[applic]\nappdisplay=" + display_flag + "\nappcurrent=" + current +
           "\nappalert=" + alert + "\n";
}

class TellAFriend : public SessionTest {
protected:
    // One whole session: started, shown, ended by a key press.
    void run_session(bool online)
    {
        ASSERT_NE(start_session({online ? "PELANDRA_TEST_ONLINE=1" : "PELANDRA_TEST_ONLINE=0"}), 0u);
        xdo({"key", "space"});
        ASSERT_EQ(exit_status(), 0);
    }
    std::string key(const std::string& name) { return setting(folder().settings(), name); }
    int mailer_starts()
    {
        sleep_ms(300);  // the mailer runs on its own after the saver has ended
        std::ifstream in(folder().file("mailer-started"));
        int lines = 0;
        std::string line;
        while (std::getline(in, line)) {
            EXPECT_EQ(line, "started with 0 arguments");
            ++lines;
        }
        return lines;
    }
};

TEST_F(TellAFriend, CountsThenStartsTheMailerOnceThenIsDone)
{
    folder().install_recording_mailer();
    folder().write_settings(schedule("1", "0", "3"));
    for (const char* expected : {"1", "2", "3"}) {
        run_session(true);
        EXPECT_EQ(key("appcurrent"), expected);
        EXPECT_EQ(key("appdisplay"), "1");
        EXPECT_EQ(mailer_starts(), 0);
    }
    run_session(true);
    EXPECT_EQ(mailer_starts(), 1);
    EXPECT_EQ(key("appdisplay"), "0");
    EXPECT_EQ(key("appcurrent"), "3");

    const std::string done = folder().settings();
    run_session(true);
    EXPECT_EQ(folder().settings(), done);
    EXPECT_EQ(mailer_starts(), 1);
}

TEST_F(TellAFriend, OfflineLeavesItDue)
{
    folder().install_recording_mailer();
    folder().write_settings(schedule("1", "3", "3"));
    const std::string due = folder().settings();
    run_session(false);
    EXPECT_EQ(folder().settings(), due);
    EXPECT_EQ(mailer_starts(), 0);
    run_session(true);
    EXPECT_EQ(mailer_starts(), 1);
    EXPECT_EQ(key("appdisplay"), "0");
}

TEST_F(TellAFriend, OnlyAnExactOneKeepsTheScheduleActive)
{
    folder().install_recording_mailer();
    for (const char* flag : {"0", "01", "yes", "", " 1x"}) {
        folder().write_settings(schedule(flag, "9", "3"));
        const std::string before = folder().settings();
        run_session(true);
        EXPECT_EQ(folder().settings(), before) << '"' << flag << '"';
    }
    EXPECT_EQ(mailer_starts(), 0);
}

TEST_F(TellAFriend, AFractionCountsOnWithHalvesToEven)
{
    folder().install_recording_mailer();
    folder().write_settings(schedule("1", "2.5", "3"));
    run_session(true);  // 2.5 reads as 2, below 3: counted
    EXPECT_EQ(key("appcurrent"), "3.5");
    EXPECT_EQ(mailer_starts(), 0);
    run_session(true);  // 3.5 reads as 4: due
    EXPECT_EQ(mailer_starts(), 1);
    EXPECT_EQ(key("appdisplay"), "0");
}

TEST_F(TellAFriend, UnreadableCountsAreDueAtOnce)
{
    folder().install_recording_mailer();
    for (const auto& [current, alert] : std::vector<std::pair<std::string, std::string>>{
             {"40000", "3"}, {"abc", "3"}, {"", "3"}, {"0", ""}, {"0", "70000"}}) {
        folder().write_settings(schedule("1", current, alert));
        run_session(true);
        EXPECT_EQ(key("appdisplay"), "0") << current << " / " << alert;
    }
    EXPECT_EQ(mailer_starts(), 5);
}

TEST_F(TellAFriend, AMissingMailerIsCaughtAndMarkedAllTheSame)
{
    ASSERT_FALSE(std::filesystem::exists(folder().file("pelandrasend")));
    folder().write_settings(schedule("1", "5", "5"));
    run_session(true);
    EXPECT_EQ(key("appdisplay"), "0");
    EXPECT_EQ(key("appcurrent"), "5");
}

// A count that cannot be written stops nobody on the way back: the session
// ends at once (a message would hold the program until it was answered),
// says nothing, and the file and the mailer stay as they were.
TEST_F(TellAFriend, ACountThatCannotBeWrittenEndsTheSessionSilently)
{
    folder().install_recording_mailer();
    for (const char* alert : {"3", "1"}) {  // counted, then due
        folder().write_settings(schedule("1", "1", alert));
        const std::string before = folder().settings();
        chmod(folder().file("pelandra.ini").c_str(), 0444);
        run_session(true);
        chmod(folder().file("pelandra.ini").c_str(), 0644);
        EXPECT_EQ(folder().settings(), before) << "alert " << alert;
        EXPECT_EQ(output(), "") << "alert " << alert;
    }
    // The due mailer starts all the same, as a missing count never stops it.
    EXPECT_EQ(mailer_starts(), 1);
}

TEST_F(TellAFriend, NoSettingsFileMeansNoScheduleAndNothingWritten)
{
    std::filesystem::remove(folder().file("pelandra.ini"));
    // Without a settings file the amount is absent too: the session ends in
    // the missing-files message, and still writes nothing.
    start("/s", {"PELANDRA_TEST_ONLINE=1"});
    unsigned long box = window_named("Pelandra Screen Saver");
    ASSERT_NE(box, 0u);
    xdo({"key", "--window", std::to_string(box), "Return"});
    EXPECT_EQ(exit_status(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder().file("pelandra.ini")));
}

}  // namespace
}  // namespace session_test
