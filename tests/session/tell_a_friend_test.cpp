// The mailer's launch at the end of real sessions, with the settings file on
// disk: started by its full path without arguments once it is due and the
// machine is online, marked as offered, and never started again. (Which
// session ends are counted, and which find the mailer due, is decided on the
// settings file alone and tested so in the saver's unit tests.)
#include <sys/stat.h>

#include <fstream>

#include "session_fixture.h"

namespace session_test {
namespace {

std::string schedule(const std::string& display_flag, const std::string& current, const std::string& alert) {
    return "[settings]\nscHeartAmt=2\n\n[applic]\nappdisplay=" + display_flag + "\nappcurrent=" + current +
           "\nappalert=" + alert + "\n";
}

class TellAFriend : public SessionTest {
protected:
    // One whole session: started, shown, ended by a key press. The mailer
    // runs on its own after the saver has ended, holding the output it got
    // from the saver; once that output has ended too, every mailer the
    // session started has run.
    void run_session(bool online) {
        ASSERT_NE(start_session({online ? "PELANDRA_TEST_ONLINE=1" : "PELANDRA_TEST_ONLINE=0"}), 0u);
        xdo({"key", "space"});
        ASSERT_EQ(exit_status(), 0);
        ASSERT_TRUE(program().wait_for_output_end()) << "a program the saver started is still running";
    }
    std::string key(const std::string& name) { return setting(folder().settings(), name); }
    int mailer_starts() {
        std::ifstream in(folder().file("mailer-started"));
        int lines = 0;
        std::string line;
        while (std::getline(in, line)) {
            EXPECT_EQ(line, "started as " + folder().file("pelandrasend") + " with 0 arguments");
            ++lines;
        }
        return lines;
    }
};

TEST_F(TellAFriend, CountsThenStartsTheMailerOnceThenIsDone) {
    folder().install_recording_mailer();
    folder().write_settings(schedule("1", "2", "3"));
    run_session(true);
    EXPECT_EQ(key("appcurrent"), "3");
    EXPECT_EQ(key("appdisplay"), "1");
    EXPECT_EQ(mailer_starts(), 0);

    run_session(true);
    EXPECT_EQ(mailer_starts(), 1);
    EXPECT_EQ(key("appdisplay"), "0");
    EXPECT_EQ(key("appcurrent"), "3");

    const std::string done = folder().settings();
    run_session(true);
    EXPECT_EQ(folder().settings(), done);
    EXPECT_EQ(mailer_starts(), 1);
}

TEST_F(TellAFriend, OfflineLeavesItDue) {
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

// A count that cannot be written stops nobody on the way back: the session
// ends at once (a message would hold the program until it was answered),
// says nothing, and the file and the mailer stay as they were.
TEST_F(TellAFriend, ACountThatCannotBeWrittenEndsTheSessionSilently) {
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

}  // namespace
}  // namespace session_test
