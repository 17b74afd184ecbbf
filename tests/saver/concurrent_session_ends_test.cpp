// Session ends at the same moment on one settings file each count: the count
// is read and written back under the settings file's lock, so no process
// reads it between another's read and its write.
#include <gtest/gtest.h>

#include <string>

#include "tests/saver/concurrent_session_ends.h"
#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ConcurrentSessionEnds, EverySessionEndIsCounted) {
    TempFolder folder;
    const std::string path = folder.file("pelandra.ini");
    folder.write("pelandra.ini",
                 "[settings]\r\nscHeartAmt=10\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\n"
                 "appalert=1000\r\n");
    ASSERT_TRUE(run_concurrent_session_ends(path, 8, 8));
    char count[16] = {};
    GetPrivateProfileStringA("applic", "appcurrent", "", count, sizeof count, path.c_str());
    EXPECT_STREQ(count, "64");
}

}  // namespace
