// ShellExecuteA for web addresses: the desktop's default browser through
// xdg-open, started with an argument vector, never through a shell, so no
// character of the address can become a command.
#include <cstring>
#include <string>

#include "platform/posix/spawn.h"
#include "platform/win32.h"

namespace {
// The classic results: anything up to 32 is an error.
constexpr UINT_PTR kFileNotFound = 2;
constexpr UINT_PTR kNoAssociation = 31;
constexpr UINT_PTR kStarted = 42;

HINSTANCE result(UINT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }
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
    return result(pid > 0 ? kStarted : kNoAssociation);
}
