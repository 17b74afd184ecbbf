// Runs a command line and waits until its program and every process that
// program started have ended, then ends with the program's exit status. An
// NSIS uninstaller hands its work to a copy of itself in the temporary folder
// and returns at once; the tests wait for that copy through the job object
// that both run in.
//
//   job_wait.exe PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cwchar>

namespace {

// Where the child's command line starts in ours: after our own program's
// name, quoted or not, and the blanks that follow it.
const wchar_t* child_command_line(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') ++line;
        if (*line == L'"') ++line;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

struct Handle {
    HANDLE value = nullptr;
    ~Handle() {
        if (value != nullptr) CloseHandle(value);
    }
};

}  // namespace

int main() {
    const wchar_t* command = child_command_line(GetCommandLineW());
    if (*command == L'\0') return 2;
    Handle job{CreateJobObjectW(nullptr, nullptr)};
    if (job.value == nullptr) return 3;

    // CreateProcessW may write into the command line it is given.
    const size_t length = std::wcslen(command);
    wchar_t* writable = new wchar_t[length + 1];
    std::wmemcpy(writable, command, length + 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Started suspended, so that it is in the job before it can start anything.
    const BOOL made = CreateProcessW(nullptr, writable, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                     &startup, &started);
    delete[] writable;
    if (!made) return 4;
    Handle process{started.hProcess};
    Handle thread{started.hThread};
    if (!AssignProcessToJobObject(job.value, process.value)) {
        TerminateProcess(process.value, 5);
        return 5;
    }
    ResumeThread(thread.value);

    WaitForSingleObject(process.value, INFINITE);
    for (;;) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        if (!QueryInformationJobObject(job.value, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                       nullptr))
            return 6;
        if (accounting.ActiveProcesses == 0) break;
        Sleep(50);
    }
    DWORD status = 0;
    GetExitCodeProcess(process.value, &status);
    return static_cast<int>(status);
}
