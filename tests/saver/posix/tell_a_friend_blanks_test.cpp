// A flag written with blanks around it is still the flag: the session is
// counted, and the file keeps every byte but the count. (Wine's profile
// writer, under the Windows build, rewrites the flag's line without its
// blanks, so the byte-exact check is this platform's.)
#include <gtest/gtest.h>

#include <string>

#include "saver/mTellAFriend.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ScheduleFileBytes, AFlagBetweenBlanksCountsAndKeepsItsBlanks) {
    TempFolder folder;
    const std::string before =
        "[settings]\r\nscHeartAmt=10\r\n\r\n[applic]\r\nappdisplay= 1 \r\nappcurrent=0\r\nappalert=3\r\n";
    folder.write("pelandra.ini", before);
    EXPECT_FALSE(IsMailerDue(folder.file("pelandra.ini")));
    EXPECT_EQ(folder.read("pelandra.ini"),
              "[settings]\r\nscHeartAmt=10\r\n\r\n[applic]\r\nappdisplay= 1 \r\nappcurrent=1\r\nappalert=3\r\n");
}

}  // namespace
