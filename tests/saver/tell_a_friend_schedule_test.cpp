// The tell-a-friend schedule on the settings file beside the program, through
// the system's own profile functions: counting until due, due once the count
// reaches the alert, never once offered, and due when the count cannot be
// read.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32.h"
#include "saver/mSettings.h"
#include "saver/mTellAFriend.h"

namespace {

std::string read_value(const std::string& path, const char* key)
{
    char value[64] = {};
    GetPrivateProfileStringA("applic", key, "(none)", value, sizeof value, path.c_str());
    return value;
}

// One test walks every case in turn: the file beside the program is shared
// by the whole test program.
TEST(TellAFriendSchedule, CountsUntilDueAndNeverOnceOffered)
{
    struct Case {
        const char* display;
        const char* current;
        const char* alert;
        bool due;
        const char* current_after;
    };
    const Case cases[] = {
        {"1", "0", "5", false, "1"},
        {"1", "4", "5", false, "5"},
        {"1", "5", "5", true, "5"},
        {"1", "9", "5", true, "9"},
        {"0", "0", "5", false, "0"},
        {"", "0", "5", false, "0"},
        {"1", "many", "5", true, "many"},
        {"1", "2.5", "5", false, "3.5"},
        {"1", "0", "", true, "0"},
    };
    const std::string path = SettingsFilePath();
    for (const Case& c : cases) {
        {
            std::ofstream out(path, std::ios::binary);
            out << "[settings]\r\nscHeartAmt=10\r\n[applic]\r\nappdisplay=" << c.display
                << "\r\nappcurrent=" << c.current << "\r\nappalert=" << c.alert << "\r\n";
        }
        SCOPED_TRACE(std::string(c.display) + " " + c.current + " " + c.alert);
        EXPECT_EQ(IsMailerDue(), c.due);
        EXPECT_EQ(read_value(path, "appcurrent"), c.current_after);
        EXPECT_EQ(read_value(path, "appdisplay"), c.display);
    }
    std::remove(path.c_str());
}

}  // namespace
