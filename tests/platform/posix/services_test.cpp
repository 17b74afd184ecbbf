/*
 * Exercises the POSIX versions of the Windows and Basic-style calls: system version, tick count,
 * file lookup, program start, browser opening, connection state, single instance and command line.
 * The tests work against real files, processes and time, with small shell scripts standing in for
 * started programs and temporary folders holding their output. Where the real system cannot give a
 * chosen answer, the test seam overrides it. Those overrides and the PATH variable belong to the
 * whole process, so a test that changes them puts them back at its end for the tests that follow.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/forms/app.h"
#include "platform/test_seam.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "tests/platform/posix/instance_probe.h"
#include "tests/support/temp_folder.h"

namespace {

// Waits for a file that a started program writes, for at most ten seconds.
std::string wait_for_file(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(path);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The shell creates the redirected file before the text arrives, so a file that exists may
        // still be empty or partial. The final newline marks a complete record.
        if (!content.empty() && content.back() == '\n') return content;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

void write_script(const std::string& path, const std::string& body) {
    {
        // The inner scope closes the stream before the script can be run: the text is flushed, and
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream out(path);
        out << "#!/bin/sh\n" << body;
    }
    chmod(path.c_str(), 0755);
}

TEST(Version, ReportsTheNtFamilyOnlyForTheRightRecordSize) {
    OSVERSIONINFOA info{};
    // Five 4-byte fields and a 128-byte text make 148, the size the caller must declare before the
    // call.
    info.dwOSVersionInfoSize = 148;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));

    OSVERSIONINFOA wrong{};
    wrong.dwOSVersionInfoSize = 100;
    EXPECT_FALSE(GetVersionExA(&wrong));
    EXPECT_EQ(wrong.dwPlatformId, 0u);

    pelandra::test_seam::set_platform_id(1);
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, 1u);
    pelandra::test_seam::set_platform_id(std::nullopt);
}

TEST(PasswordDialogs, FailWithoutAProviderAndFollowTheSeam) {
    EXPECT_FALSE(VerifyScreenSavePwd(nullptr));
    pelandra::test_seam::set_password_answer(true);
    EXPECT_TRUE(VerifyScreenSavePwd(nullptr));
    pelandra::test_seam::set_password_answer(false);
    EXPECT_FALSE(VerifyScreenSavePwd(nullptr));
    pelandra::test_seam::set_password_answer(std::nullopt);

    // The list of recorded calls outlives a single test, so it is emptied first; the size of 1
    // below then counts this call alone.
    pelandra::test_seam::clear_password_change_calls();
    EXPECT_NE(PwdChangePasswordA("SCRSAVE", reinterpret_cast<HWND>(1234), 0, 0), 0u);
    ASSERT_EQ(pelandra::test_seam::password_change_calls().size(), 1u);
    EXPECT_EQ(pelandra::test_seam::password_change_calls()[0].provider, "SCRSAVE");
}

TEST(TickCount, CountsMillisecondsAndWrapsAt32Bits) {
    DWORD a = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    DWORD b = GetTickCount();
    // Sleeping takes at least 30 ms; the lower limit of 25 leaves room for a coarse tick.
    EXPECT_GE(static_cast<DWORD>(b - a), 25u);

    // Put the count just before its wrap and watch it pass through zero.
    pelandra::test_seam::set_tick_offset(0);
    // Held in 64 bits so that the offset arithmetic below cannot wrap.
    std::int64_t now = GetTickCount();
    // With now = 5000 the offset is 4294962275 and the count reads 4294967275, 20 ms short of the
    // largest 32-bit value. The 60 ms sleep then carries it past zero.
    pelandra::test_seam::set_tick_offset(0xFFFFFFFFLL - now - 20);
    DWORD before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    DWORD after = GetTickCount();
    pelandra::test_seam::set_tick_offset(0);
    EXPECT_GT(before, 0xFFFFFF00u);
    EXPECT_LT(after, 1000u);
    // Unsigned subtraction stays right across the wrap: from 4294967275 to 39 is 21 + 39 = 60.
    EXPECT_GE(static_cast<DWORD>(after - before), 50u);
}

TEST(Dir, ListsOnlyAVisibleOrdinaryFileOfExactlyThatName) {
    TempFolder folder;
    folder.write("background.bmp", "x");
    folder.write(".hidden.bmp", "x");
    folder.write("Upper.bmp", "x");
    std::filesystem::create_directory(folder.path() / "folder.bmp");
    std::filesystem::create_symlink(folder.file("background.bmp"), folder.file("link.bmp"));

    EXPECT_EQ(Dir(folder.file("background.bmp")), "background.bmp");
    EXPECT_EQ(Dir(folder.file("BACKGROUND.BMP")), "");
    EXPECT_EQ(Dir(folder.file("upper.bmp")), "");
    EXPECT_EQ(Dir(folder.file("Upper.bmp")), "Upper.bmp");
    EXPECT_EQ(Dir(folder.file(".hidden.bmp")), "");
    EXPECT_EQ(Dir(folder.file("folder.bmp")), "");
    EXPECT_EQ(Dir(folder.file("missing.bmp")), "");
    // A link to an ordinary file counts as one, and is listed under its own name, not its
    // target's.
    EXPECT_EQ(Dir(folder.file("link.bmp")), "link.bmp");
    EXPECT_EQ(Dir(folder.file("nosuch/background.bmp")), "");
}

TEST(Shell, StartsAProgramByItsPathWithoutWaiting) {
    TempFolder folder;
    std::string marker = folder.file("started");
    std::string release = folder.file("release");
    std::string program = folder.file("program");
    // The program writes its marker only once the test has let it go, after
    // the call has returned (ten seconds at most): a call that waited for the
    // program would come back late, with the marker already there.
    write_script(program, "i=0\nwhile [ ! -e '" + release +
                              "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
                              "echo \"args:$#\" > '" +
                              marker + "'\n");
    double pid = Shell(program, 1);
    EXPECT_GT(pid, 0);
    EXPECT_FALSE(std::filesystem::exists(marker));  // not waited for
    // Creating this file ends the script's loop, so it must come after the check that the marker
    // is absent.
    folder.write("release", "");
    EXPECT_EQ(wait_for_file(marker), "args:0\n");
}

TEST(Shell, RaisesWhenTheProgramCannotStart) {
    TempFolder folder;
    // Turns the outcome into a value: a call that raises nothing gives nullopt, which fails the
    // comparison instead of passing unnoticed.
    auto kind_of = [](const std::string& path) -> std::optional<rt::ErrorKind> {
        try {
            Shell(path, 1);
        } catch (const rt::RuntimeError& e) {
            return e.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(kind_of(folder.file("missing")), rt::ErrorKind::FileNotFound);
    EXPECT_EQ(kind_of(folder.path().string()), rt::ErrorKind::FileNotFound);
    EXPECT_EQ(kind_of(""), rt::ErrorKind::FileNotFound);
    folder.write("not-executable", "#!/bin/sh\n");
    EXPECT_EQ(kind_of(folder.file("not-executable")), rt::ErrorKind::FileNotFound);
}

// The address reaches the browser opener as one argument, whatever it holds:
// no shell ever sees it.
TEST(ShellExecute, HandsTheAddressToXdgOpenAsOneArgument) {
    TempFolder folder;
    std::string record = folder.file("record");
    write_script(folder.file("xdg-open"), "printf '%s|%s\\n' \"$#\" \"$1\" > '" + record + "'\n");
    std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The folder goes first so that the script is found ahead of an installed xdg-open. The old
    // entries stay, so touch could still be found if a shell did run the address.
    setenv("PATH", (folder.path().string() + ":" + old_path).c_str(), 1);

    const std::string address = "https://www.example.com/a b?x='1';$(touch " + folder.file("pwned") + ")&y=`id`";
    HINSTANCE result = ShellExecuteA(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // By the Windows convention a result above 32 means success, and 32 or less is an error code.
    EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32);
    EXPECT_EQ(wait_for_file(record), "1|" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("pwned")));

    // A target starting with a dash would reach xdg-open as an option. The script is still on the
    // PATH here, so these three failures come from the arguments, not from a missing opener.
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, "--help", nullptr, nullptr, 1)), 32);
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, "", nullptr, nullptr, 1)), 32);
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "print", address.c_str(), nullptr, nullptr, 1)), 32);

    // No such folder was made, so the search for xdg-open finds nothing.
    setenv("PATH", folder.file("empty").c_str(), 1);
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, address.c_str(), nullptr, nullptr, 1)), 32);
    setenv("PATH", old_path.c_str(), 1);
}

// xdg-open's end tells whether a browser took the address: a failure comes
// back as the result Windows gives for it, so the caller can tell the user.
TEST(ShellExecute, ReportsTheOutcomeOfXdgOpen) {
    TempFolder folder;
    std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (folder.path().string() + ":" + old_path).c_str(), 1);
    // Pairs an exit status of xdg-open with the expected result: 0 gives 42, which is above 32 and
    // so a success, while 3 and 4 share 31.
    const struct {
        int status;
        INT_PTR result;
    } cases[] = {{0, 42}, {2, 2}, {3, 31}, {4, 31}, {5, 5}};
    for (const auto& c : cases) {
        write_script(folder.file("xdg-open"), "exit " + std::to_string(c.status) + "\n");
        EXPECT_EQ(reinterpret_cast<INT_PTR>(
                      ShellExecuteA(nullptr, nullptr, "https://www.example.com/", nullptr, nullptr, SW_SHOWNORMAL)),
                  c.result)
            << "xdg-open ended with " << c.status;
    }
    setenv("PATH", old_path.c_str(), 1);
}

TEST(Online, FollowsTheSeamAndIsOfflineWithOnlyLoopback) {
    DWORD flags = 99;
    pelandra::test_seam::set_online(true);
    EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
    EXPECT_NE(flags, 0u);
    pelandra::test_seam::set_online(false);
    EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
    // The override must go before the fork, since the child inherits this memory and would
    // otherwise answer from the seam instead of looking at its interfaces.
    pelandra::test_seam::set_online(std::nullopt);

    // A fresh network namespace has nothing but a loopback interface.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only the child moves to the new namespace, so the test process keeps its network. Status
        // 77 tells the parent that the move was refused, and _exit keeps the child from running
        // the test program's own exit work.
        if (unshare(CLONE_NEWNET) != 0) _exit(77);
        DWORD f = 0;
        _exit(InternetGetConnectedState(&f, 0) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status to read, so this comes before the status is
    // used.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no permission to make a network namespace";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Three processes in turn: the first holds the program's name, the second
// finds it taken, and after the first is killed a third finds it free.
TEST(PreviousInstance, IsSeenWhileACopyRunsAndFreedWhenItDies) {
    instance_probe::Holder holder(nullptr);
    ASSERT_TRUE(holder.holding());
    EXPECT_FALSE(holder.found_another());
    EXPECT_TRUE(instance_probe::another_copy_running());
    holder.end();
    EXPECT_FALSE(instance_probe::another_copy_running());
}

TEST(ProgramObject, KnowsItsFolderAndCommandLine) {
    // The link names the running executable whatever the working directory or argv[0] says.
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(App.Path(), std::filesystem::path(exe).parent_path().string());
    EXPECT_EQ(App.EXEName(), std::filesystem::path(exe).filename().string());
    char arg0[] = "pelandra";
    char arg1[] = "/p";
    char arg2[] = "1234";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    SetCommandLine(3, argv);
    EXPECT_EQ(Command(), "/p 1234");
    // The count decides, not the closing null: the same array gives "/p 1234" with 3 and nothing
    // with 1, as the program's own name is left out.
    SetCommandLine(1, argv);
    EXPECT_EQ(Command(), "");
    EXPECT_NE(App.hInstance(), nullptr);
}

}  // namespace
