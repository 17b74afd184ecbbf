// ShellExecuteA for web addresses: the desktop's default browser through
// xdg-open, started with an argument vector, never through a shell, so no
// character of the address can become a command.
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/posix/spawn.h"
#include "platform/win32.h"

namespace {
// The classic results: anything up to 32 is an error.
constexpr UINT_PTR kFileNotFound = 2;
constexpr UINT_PTR kAccessDenied = 5;
constexpr UINT_PTR kNoAssociation = 31;
constexpr UINT_PTR kStarted = 42;

// xdg-open's own exit statuses for a file that is missing or unreadable.
constexpr int kXdgFileMissing = 2;
constexpr int kXdgNoPermission = 5;

// How long xdg-open is given to tell whether it found a browser. It ends at
// once when none starts, and as soon as a desktop's opener has handed the
// address over; without a desktop it runs $BROWSER in the foreground and
// would not end before the browser does, so a start still under way then
// counts as done.
constexpr std::chrono::seconds kVerdictWait{5};

HINSTANCE result(UINT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// What xdg-open made of the address: started, or the reason it could not be.
UINT_PTR outcome_of(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended < 0) return kStarted;  // not ours to wait for any more
        if (ended == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return kStarted;
            if (WIFEXITED(status) && WEXITSTATUS(status) == kXdgFileMissing) return kFileNotFound;
            if (WIFEXITED(status) && WEXITSTATUS(status) == kXdgNoPermission) return kAccessDenied;
            return kNoAssociation;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return kStarted;
}
}  // namespace

HINSTANCE ShellExecuteA(HWND /*hwnd*/, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR /*lpDirectory*/,
                        int /*nShowCmd*/) {
    if (lpOperation != nullptr && *lpOperation != '\0' && std::strcmp(lpOperation, "open") != 0)
        return result(kNoAssociation);
    if (lpFile == nullptr || *lpFile == '\0') return result(kFileNotFound);
    // xdg-open would take a leading "-" for an option of its own.
    if (*lpFile == '-') return result(kFileNotFound);
    // Only an address or a document is opened here; parameters for a program
    // have no meaning to the browser and are refused rather than dropped.
    if (lpParameters != nullptr && *lpParameters != '\0') return result(kNoAssociation);

    pid_t pid = pelandra::posix::spawn_detached("xdg-open", {lpFile}, true);
    if (pid <= 0) return result(kNoAssociation);
    // Windows answers only once the browser has been started or found
    // missing, so the caller can tell the user; xdg-open tells it by its end.
    return result(outcome_of(pid));
}
