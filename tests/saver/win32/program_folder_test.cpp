// The program folder on Windows: the folder of the running program file, as
// the system names it, with its own separator.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/app.h"
#include "platform/win32.h"
#include "saver/mSettings.h"

namespace {

std::string running_program_folder() {
    char buffer[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path(buffer, length);
    return path.substr(0, path.find_last_of('\\'));
}

TEST(ProgramFolderPaths, LieBesideTheRunningProgram) {
    std::string folder = running_program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(App.Path(), folder);
    EXPECT_EQ(SettingsFilePath(), folder + "\\pelandra.ini");
    EXPECT_EQ(AssetFolderPath(), folder + "\\orvanesoftware\\pelandra\\");
    EXPECT_EQ(MailerPath(), folder + "\\pelandrasend.exe");
}

}  // namespace
