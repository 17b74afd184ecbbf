// The program object and the system functions of the forms runtime on
// Windows.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/app.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "platform/win32/fine_timer_period.h"

AppObject App;

namespace {

std::string module_file_name() {
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::size_t last_separator(const std::string& path) { return path.find_last_of("\\/"); }

// The mutex lives as long as the program: the system releases it when the
// process ends in any way, so a crashed copy never blocks the next one.
// Started programs do not inherit it.
bool acquire_instance_mutex(const std::string& name) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) return true;  // cannot tell: behave as the only copy
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    return true;
}

}  // namespace

std::string AppObject::Path() const {
    std::string exe = module_file_name();
    std::size_t separator = last_separator(exe);
    if (separator == std::string::npos) return ".";
    // A root folder keeps its separator ("C:\").
    if (separator == 2 && exe[1] == ':') return exe.substr(0, 3);
    return exe.substr(0, separator);
}

std::string AppObject::EXEName() const {
    std::string exe = module_file_name();
    std::size_t separator = last_separator(exe);
    std::string name = separator == std::string::npos ? exe : exe.substr(separator + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool AppObject::PrevInstance() const {
    static const bool another_running = [this] {
        // One name per program in the user's session, whatever folder it runs from.
        std::string name = "Local\\pelandra-instance-" + rt::UCase(EXEName());
        return !acquire_instance_mutex(name);
    }();
    return another_running;
}

HINSTANCE AppObject::hInstance() const { return GetModuleHandleA(nullptr); }

namespace {

// Unset: the program's command line is the system's.
std::optional<std::string>& given_command_line() {
    static std::optional<std::string> text;
    return text;
}

// The system keeps the command line as the program was started; the
// program's own name is its first word, quoted when it holds blanks. What
// follows it, after the blanks that separate the two, is the program's.
std::string system_command_tail() {
    const char* line = GetCommandLineA();
    if (line == nullptr) return {};
    std::string text = line;
    std::size_t at = 0;
    if (!text.empty() && text[0] == '"') {
        std::size_t closing = text.find('"', 1);
        at = closing == std::string::npos ? text.size() : closing + 1;
    } else {
        at = text.find_first_of(" \t");
        if (at == std::string::npos) at = text.size();
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return text.substr(at);
}

}  // namespace

std::string Command() { return given_command_line().value_or(system_command_tail()); }

// The words of the command line, as the C library splits them, or as a test
// gave them.
std::vector<std::string>& given_words() {
    static std::vector<std::string> words;
    return words;
}

std::vector<std::string> CommandArguments() {
    if (!given_command_line()) {
        std::vector<std::string> words;
        for (int i = 1; i < __argc; ++i) words.emplace_back(__argv[i]);
        return words;
    }
    return given_words();
}

// The arguments that the C library split from the system's command line stand
// for that line, which is then taken as the system keeps it, quotes and
// blanks included. Any other argument list (a test's) is joined with blanks.
void SetCommandLine(int argc, char** argv) {
    if (argv == __argv) {
        given_command_line().reset();
        return;
    }
    std::string text;
    given_words().clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
        given_words().emplace_back(argv[i]);
    }
    given_command_line() = text;
}

char PathSeparator() { return '\\'; }

const char* ExecutableSuffix() { return ".exe"; }

std::string UserFolderName(const std::string& name) {
    std::string folder = name;
    if (!folder.empty() && folder[0] >= 'a' && folder[0] <= 'z') folder[0] = static_cast<char>(folder[0] - 'a' + 'A');
    return folder;
}

double Shell(const std::string& pathname, int windowstyle) {
    DWORD attributes = pathname.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(pathname.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        rt::Raise(rt::ErrorKind::FileNotFound);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowstyle);
    PROCESS_INFORMATION process{};
    // The program's own name, quoted, is its whole command line: no
    // arguments, and no shell in between.
    std::string command_line = "\"" + pathname + "\"";
    if (!CreateProcessA(pathname.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        rt::Raise(rt::ErrorKind::FileNotFound);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<double>(process.dwProcessId);
}

std::string Dir(const std::string& pathname) {
    std::size_t separator = last_separator(pathname);
    std::string name = separator == std::string::npos ? pathname : pathname.substr(separator + 1);
    // A pattern lists nothing here: the name is taken as it stands.
    if (name.empty() || name.find_first_of("*?") != std::string::npos) return {};
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pathname.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    FindClose(search);
    constexpr DWORD kNotListed = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if ((found.dwFileAttributes & kNotListed) != 0) return {};
    // The file system ignores letter case; the name must match as written.
    if (name != found.cFileName) return {};
    return found.cFileName;
}

void End() {
    std::fflush(nullptr);
    // The session ends here, from inside its frame wait: the timer period
    // that the wait may hold is given back before the process goes.
    pelandra::win32::give_back_fine_timer_period();
    ExitProcess(0);
}
