// The program folder on Linux: the folder of the running program file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "saver/mSettings.h"

namespace {

TEST(ProgramFolderPaths, LieBesideTheRunningProgram) {
    std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(SettingsFilePath(), folder + "/pelandra.ini");
    EXPECT_EQ(AssetFolderPath(), folder + "/orvanesoftware/pelandra/");
    EXPECT_EQ(MailerPath(), folder + "/pelandrasend");
}

}  // namespace
