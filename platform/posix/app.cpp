// The program object and the system functions of the forms runtime on Linux.
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/app.h"
#include "platform/posix/display_key.h"
#include "platform/posix/spawn.h"
#include "platform/runtime.h"

AppObject App;

namespace {

std::string& command_line() {
    static std::string text;
    return text;
}

std::vector<std::string>& command_words() {
    static std::vector<std::string> words;
    return words;
}

std::string executable_path() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    buffer[length] = '\0';
    return buffer;
}

// Holds an abstract local socket bound to a name made of the program, the user
// and the display. Only one process can hold a name at a time, and the kernel
// frees it when the process ends in any way, so a crashed copy never blocks
// the next one. The descriptor is closed on exec, so a program started from
// here (the mailer) does not inherit it.
bool acquire_instance_name(const std::string& name) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;  // cannot tell: behave as the only copy
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);  // sun_path[0] == 0: abstract
    socklen_t size = static_cast<socklen_t>(offsetof(struct sockaddr_un, sun_path) + 1 + length);
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&address), size) == 0) return true;  // kept open for life
    close(fd);
    return false;
}

}  // namespace

std::string AppObject::Path() const {
    std::string exe = executable_path();
    std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return exe.substr(0, slash);
}

std::string AppObject::EXEName() const {
    std::string exe = executable_path();
    std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

bool AppObject::PrevInstance() const {
    static const bool another_running = [this] {
        // Keyed on the X server, not on the text that names it: ":0" and
        // ":0.0" are one display, and one session is all it may have.
        const char* display = std::getenv("DISPLAY");
        std::string name = "pelandra-instance/" + EXEName() + "/" + std::to_string(getuid()) + "/" +
                           pelandra::posix::display_server_key(display != nullptr ? display : "");
        return !acquire_instance_name(name);
    }();
    return another_running;
}

HINSTANCE AppObject::hInstance() const { return GetModuleHandleA(nullptr); }

HINSTANCE GetModuleHandleA(LPCSTR lpModuleName) {
    // One module: the program itself. Its handle is any fixed non-zero value.
    if (lpModuleName != nullptr) return nullptr;
    return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x400000));
}

std::string Command() { return command_line(); }

std::vector<std::string> CommandArguments() { return command_words(); }

void SetCommandLine(int argc, char** argv) {
    std::string text;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
        words.emplace_back(argv[i]);
    }
    command_line() = text;
    command_words() = std::move(words);
}

char PathSeparator() { return '/'; }

const char* ExecutableSuffix() { return ""; }

std::string UserFolderName(const std::string& name) { return name; }

double Shell(const std::string& pathname, int /*windowstyle*/) {
    struct stat info {};
    if (pathname.empty() || stat(pathname.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        rt::Raise(rt::ErrorKind::FileNotFound);
    pid_t pid = pelandra::posix::spawn_detached(pathname, {}, false);
    if (pid <= 0) rt::Raise(rt::ErrorKind::FileNotFound);
    return static_cast<double>(pid);
}

std::string Dir(const std::string& pathname) {
    std::size_t slash = pathname.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : pathname.substr(0, slash));
    std::string name = slash == std::string::npos ? pathname : pathname.substr(slash + 1);
    if (name.empty() || name.front() == '.') return {};  // hidden entries are never listed

    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) return {};
    std::string found;
    while (struct dirent* entry = readdir(listing)) {
        if (name != entry->d_name) continue;
        struct stat info {};
        std::string full = folder + "/" + entry->d_name;
        if (lstat(full.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            if (stat(full.c_str(), &info) != 0) break;
        }
        if (S_ISREG(info.st_mode)) found = entry->d_name;
        break;
    }
    closedir(listing);
    return found;
}

void End() {
    std::fflush(nullptr);
    std::_Exit(0);
}
