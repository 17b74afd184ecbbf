// The system services behind the forms runtime on Windows: the program
// object, the command line, Dir, Shell, the screen, the system colours, the
// password dialogs' fallbacks and the answers a test may choose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/runtime.h"
#include "platform/test_seam.h"
#include "platform/win32.h"
#include "platform/win32/system_answers.h"
#include "tests/support/temp_folder.h"

namespace {

// A null module means the running program. The returned length leaves out the terminating null, so
// it is exactly the number of characters to keep.
std::string module_path() {
    char buffer[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return std::string(buffer, length);
}

TEST(App, PathIsTheProgramsFolderAndEXENameItsNameWithoutSuffix) {
    std::string path = module_path();
    // Cut before the last backslash, so the expected folder has no separator at its end.
    std::string folder = path.substr(0, path.find_last_of('\\'));
    EXPECT_EQ(App.Path(), folder);
    // Holds only while the test program's file is called platform_tests.exe.
    EXPECT_EQ(App.EXEName(), "platform_tests");
    EXPECT_EQ(App.hInstance(), GetModuleHandleA(nullptr));
    EXPECT_EQ(PathSeparator(), '\\');
    EXPECT_EQ(std::string(ExecutableSuffix()), ".exe");
}

TEST(App, TheFirstCopyIsNotAPreviousInstanceAndHoldsTheNameForItsLife) {
    // Asked twice on purpose. Once the name is held, a second attempt to take it would find it in
    // use by this very process, yet the answer must stay False.
    EXPECT_FALSE(App.PrevInstance());
    EXPECT_FALSE(App.PrevInstance());
    // The name is held: a second holder finds it taken.
    HANDLE second = CreateMutexA(nullptr, FALSE, ("Local\\pelandra-instance-" + rt::UCase(App.EXEName())).c_str());
    // CreateMutexA returns a valid handle even when the name exists already. Only GetLastError
    // tells the two cases apart, and it has to be read before another system call can change it.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(second);
}

TEST(CommandLine, IsTheSystemsLineAfterTheProgramsOwnName) {
    // The C library's arguments stand for the system's line itself.
    SetCommandLine(__argc, __argv);
    std::string line = GetCommandLineA();
    std::string expected;
    // A quoted program name may contain blanks, so it ends at the second quote; the search starts
    // at 1 to pass the opening one. An unquoted name ends at the first blank, and without a blank
    // there are no arguments.
    if (!line.empty() && line[0] == '"') {
        expected = line.substr(line.find('"', 1) + 1);
    } else {
        std::size_t blank = line.find(' ');
        expected = blank == std::string::npos ? "" : line.substr(blank);
    }
    // Drops the blanks and tabs before the first argument. If nothing else is left,
    // find_first_not_of gives npos and the whole text is erased.
    expected.erase(0, expected.find_first_not_of(" \t") == std::string::npos ? expected.size()
                                                                             : expected.find_first_not_of(" \t"));
    EXPECT_EQ(Command(), expected);

    std::vector<std::string> parts = {"pelandra.scr", "/p", "1234"};
    std::vector<char*> arguments;
    // These pointers lead into the strings of parts, so parts must not change until SetCommandLine
    // has been called.
    for (std::string& part : parts) arguments.push_back(part.data());
    SetCommandLine(static_cast<int>(arguments.size()), arguments.data());
    // The first argument counts as the program's name and is left out; the others are joined by
    // one blank.
    EXPECT_EQ(Command(), "/p 1234");
    // The command line is shared by the whole process, so the real one is put back.
    SetCommandLine(__argc, __argv);
    EXPECT_EQ(Command(), expected);
}

TEST(Dir, ListsOnlyAnOrdinaryVisibleFileOfExactlyThatName) {
    TempFolder folder;
    folder.write("background.bmp", "x");
    folder.write("hidden.bmp", "x");
    SetFileAttributesA(folder.file("hidden.bmp").c_str(), FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryA(folder.file("folder.bmp").c_str(), nullptr);
    struct Case {
        std::string name;
        std::string listed;
    };
    // The name has to match in case too, although Windows itself would open the file under either
    // spelling. A pattern is taken as a literal name and not expanded.
    const Case cases[] = {
        {"background.bmp", "background.bmp"},
        {"BACKGROUND.BMP", ""},
        {"hidden.bmp", ""},
        {"folder.bmp", ""},
        {"missing.bmp", ""},
        {"*.bmp", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Dir(folder.file(c.name)), c.listed) << c.name;
    SetFileAttributesA(folder.file("hidden.bmp").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Shell, StartsAProgramWithoutWaitingAndRaisesForAMissingOne) {
    TempFolder folder;
    // The system's own command interpreter stands for a program.
    char system_folder[MAX_PATH] = {};
    GetSystemDirectoryA(system_folder, MAX_PATH);
    double id = Shell(std::string(system_folder) + "\\cmd.exe", 1);
    EXPECT_GT(id, 0.0);
    // Shell returns the process id as a Double. A handle can be opened from it only if it belongs
    // to a process that exists.
    HANDLE started = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    ASSERT_NE(started, nullptr);
    TerminateProcess(started, 0);
    CloseHandle(started);
    // A missing file, a folder and an empty path all have to raise the same kind of error.
    for (const std::string& missing : {folder.file("pelandrasend.exe"), folder.path().string(), std::string()}) {
        try {
            Shell(missing, 1);
            // Reached only when Shell returned normally, which is the failure being looked for.
            ADD_FAILURE() << "no run-time error for " << missing;
        } catch (const rt::RuntimeError& error) {
            EXPECT_EQ(error.kind(), rt::ErrorKind::FileNotFound) << missing;
        }
    }
}

TEST(Screen, SizesAndUnitsComeFromTheSystemMetricsAndTheLogicalResolution) {
    HDC screen = GetDC(nullptr);
    // An inch has 1440 twips. At 96 pixels per inch that makes 15 twips per pixel, so a screen
    // 1920 pixels wide measures 28800 twips.
    const float twips_x = 1440.0f / static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX));
    const float twips_y = 1440.0f / static_cast<float>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    EXPECT_FLOAT_EQ(Screen.TwipsPerPixelX(), twips_x);
    EXPECT_FLOAT_EQ(Screen.TwipsPerPixelY(), twips_y);
    EXPECT_FLOAT_EQ(Screen.Width(), static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * twips_x);
    EXPECT_FLOAT_EQ(Screen.Height(), static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * twips_y);
}

TEST(Colours, SystemColoursAreTheDesktopsAndPlainOnesStay) {
    EXPECT_EQ(ResolveColor(vbButtonFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ResolveColor(vbWindowBackground), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ResolveColor(vbWindowText), GetSysColor(COLOR_WINDOWTEXT));
    // An ordinary colour value is no reference to a desktop colour and comes back unchanged.
    EXPECT_EQ(ResolveColor(0x00C00000u), 0x00C00000u);
}

TEST(Timer, IsTheLocalTimeOfDayInSeconds) {
    SYSTEMTIME before{};
    GetLocalTime(&before);
    double seconds = rt::Timer();
    // For example, 01:02:03.500 gives 3600 + 120 + 3 + 0.5 = 3723.5.
    double expected = before.wHour * 3600.0 + before.wMinute * 60.0 + before.wSecond + before.wMilliseconds / 1000.0;
    // The clock was read before Timer, so Timer cannot be earlier. The upper bound leaves room for
    // a slow machine.
    EXPECT_GE(seconds, expected);
    EXPECT_LT(seconds - expected, 5.0);
}

class PasswordDialogs : public ::testing::Test {
protected:
    // The chosen answers are shared by the whole process; left in place, they would decide the
    // password checks of later tests.
    void TearDown() override {
        pelandra::win32::system_answers().passwords_answered = false;
        pelandra::win32::system_answers().password_answer.reset();
    }
};

// Any non-zero BOOL means acceptance, hence the comparison with FALSE instead of TRUE. The result
// of the password change is not checked, only that the call returns.
TEST_F(PasswordDialogs, WithoutTheSystemsLibrariesTheCheckAcceptsAndTheChangeDoesNothing) {
    // No password.cpl exists on this system: the check accepts.
    EXPECT_NE(VerifyScreenSavePwd(nullptr), FALSE);
    // The change goes to the system's mpr.dll, whatever it answers.
    PwdChangePasswordA("SCRSAVE", nullptr, 0, 0);
}

TEST_F(PasswordDialogs, TheTestSeamAnswersAndRecordsInTheSystemsPlace) {
    pelandra::test_seam::set_password_answer(false);
    EXPECT_EQ(VerifyScreenSavePwd(nullptr), FALSE);
    pelandra::test_seam::set_password_answer(true);
    EXPECT_NE(VerifyScreenSavePwd(nullptr), FALSE);
    // The refused check and the accepted one both count.
    EXPECT_EQ(pelandra::test_seam::verify_password_calls(), 2);
    // The recorded calls outlive a test, so the list is emptied before its size is checked.
    pelandra::test_seam::clear_password_change_calls();
    // Three different values, so that a mix-up of parent and reserved arguments would show.
    PwdChangePasswordA("SCRSAVE", reinterpret_cast<HWND>(static_cast<INT_PTR>(77)), 1, 2);
    auto calls = pelandra::test_seam::password_change_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].provider, "SCRSAVE");
    EXPECT_EQ(reinterpret_cast<INT_PTR>(calls[0].parent), 77);
    EXPECT_EQ(calls[0].reserved1, 1u);
    EXPECT_EQ(calls[0].reserved2, 2u);
}

TEST(AnsweredServices, TheSystemsAnswersPassUnlessATestChoseOne) {
    // The tick count wraps at 32 bits with the offset.
    pelandra::test_seam::set_tick_offset(0);
    // Kept in 64 bits, so the offset below can be worked out without wrapping.
    std::int64_t now = GetTickCount();
    // Places the next reading 10 ms before the wrap. With now = 5000 the offset is 4294962286, and
    // the sum 4294967286 is 0xFFFFFFF6.
    pelandra::test_seam::set_tick_offset(0x100000000LL - now - 10);
    DWORD near_wrap = GetTickCount();
    EXPECT_GE(near_wrap, 0xFFFFFFF0u - 1000u);
    pelandra::test_seam::set_tick_offset(0);

    pelandra::test_seam::set_online(true);
    DWORD flags = 0;
    EXPECT_NE(InternetGetConnectedState(&flags, 0), FALSE);
    EXPECT_NE(flags, 0u);
    pelandra::test_seam::set_online(false);
    EXPECT_EQ(InternetGetConnectedState(&flags, 0), FALSE);
    // The flags are written in the offline case too, replacing the non-zero value of the call
    // before.
    EXPECT_EQ(flags, 0u);
    // An empty optional withdraws the choice and lets the system answer again.
    pelandra::test_seam::set_online(std::nullopt);

    OSVERSIONINFOA version{};
    // GetVersionExA reads this size to learn which structure it was given, so it has to be set
    // before the call.
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_NE(GetVersionExA(&version), FALSE);
    const DWORD system_family = version.dwPlatformId;
    pelandra::test_seam::set_platform_id(1);
    ASSERT_NE(GetVersionExA(&version), FALSE);
    EXPECT_EQ(version.dwPlatformId, 1u);
    pelandra::test_seam::set_platform_id(std::nullopt);
    // The structure still holds the chosen 1, so it has to be filled again before the comparison.
    ASSERT_NE(GetVersionExA(&version), FALSE);
    EXPECT_EQ(version.dwPlatformId, system_family);
}

}  // namespace
