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
    // Eight copies of eight session ends each; and of a hundred each, which
    // makes the copies meet under Wine too, where each starts slowly.
    for (const int times : {8, 100}) {
        SCOPED_TRACE(times);
        TempFolder folder;
        const std::string path = folder.file("pelandra.ini");
        folder.write("pelandra.ini",
                     "[settings]\r\nscHeartAmt=10\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\n"
                     "appalert=30000\r\n");
        ASSERT_TRUE(run_concurrent_session_ends(path, 8, times));
        char count[16] = {};
        GetPrivateProfileStringA("applic", "appcurrent", "", count, sizeof count, path.c_str());
        EXPECT_EQ(std::string(count), std::to_string(8 * times));
    }
}

}  // namespace
