/*
 * Checks how the saver builds paths in its program folder, reads single values from its settings
 * file and words its missing-files message. Path joining is tested on plain strings with either
 * separator, so both styles run on any platform. Settings are read from a file in a temporary
 * folder, through one variable reused from call to call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"
#include "platform/forms/app.h"
#include "saver/mSettings.h"

namespace {

TEST(ProgramFolderPaths, AddOneSeparatorUnlessTheFolderEndsWithOne) {
    EXPECT_EQ(ProgramFolderPath("C:\\Saver", '\\', "pelandra.ini"), "C:\\Saver\\pelandra.ini");
    EXPECT_EQ(ProgramFolderPath("C:\\Saver", '\\', "orvanesoftware\\pelandra\\"),
              "C:\\Saver\\orvanesoftware\\pelandra\\");
    EXPECT_EQ(ProgramFolderPath("C:\\Saver", '\\', "pelandrasend.exe"), "C:\\Saver\\pelandrasend.exe");
    EXPECT_EQ(ProgramFolderPath("C:\\", '\\', "pelandra.ini"), "C:\\pelandra.ini");
    EXPECT_EQ(ProgramFolderPath("/", '/', "pelandra.ini"), "/pelandra.ini");
}

TEST(ReadSetting, ReplacesTheValueWithWhatTheFileHolds) {
    TempFolder folder;
    // The upper-case section and key must still answer the mixed-case lookup below.
    folder.write("pelandra.ini", "[SETTINGS]\r\nSCHEARTAMT=12\r\nlong=" + std::string(300, 'L') + "\r\n");
    std::string ini = folder.file("pelandra.ini");

    std::string value = "10";
    ReadSetting("settings", "scHeartAmt", value, ini);
    EXPECT_EQ(value, "12");

    value = "10";  // what the variable held before is no default
    ReadSetting("settings", "appcurrent", value, ini);
    EXPECT_EQ(value, "");

    ReadSetting("settings", "long", value, ini);
    // The 300 stored characters come back cut to 254.
    EXPECT_EQ(value, std::string(254, 'L'));

    // Preset so that an untouched variable would show.
    value = "x";
    ReadSetting("settings", "scHeartAmt", value, folder.file("missing.ini"));
    EXPECT_EQ(value, "");
}

}  // namespace

#include "pelandra_config.h"
#include "saver/mScreenSaver.h"

namespace {

TEST(MissingFilesMessage, EndsWithTheVendorsAddress) {
    EXPECT_EQ(MissingFilesMessage(),
              std::string("One or more files are missing from application. Please download and re-install the "
                          "software from ") +
                  pelandra::config::kVendorUrl);
    EXPECT_EQ(std::string(pelandra::config::kVendorUrl), "https://www.example.com");
}

}  // namespace
