// Files and folders by their Windows names: the user's settings folder,
// making folders, copying files, making a file of a unique name (which tells
// whether a folder can be written) and deleting files.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/write_all.h"
#include "platform/win32.h"

namespace {

// A folder or file without any write permission counts as read-only for
// everybody, the administrator included, as profile files do.
bool has_no_write_bits(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The buffer behind out must hold MAX_PATH bytes: the longest text accepted is MAX_PATH - 1
// characters plus its terminating zero. On failure nothing is written.
bool copy_into(LPSTR out, const std::string& text) {
    if (out == nullptr || text.size() >= MAX_PATH) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// HOME counts only as an absolute path; otherwise the user database decides. Empty when neither
// gives a folder.
std::string home_folder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// Makes the folder and the ones above it, private to the user.
bool make_folders(const std::string& path) {
    // Starts at 1 to skip the root's slash. "/home/u/.config" makes "/home", then "/home/u", then
    // the whole path, when find returns npos.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST also comes back for a plain file of that name, so the result must still prove to be a
    // folder.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

HRESULT SHGetFolderPathA(HWND /*hwnd*/, int csidl, HANDLE /*hToken*/, DWORD /*dwFlags*/, LPSTR pszPath) {
    // The low byte picks the folder; the bits above it are flags such as CSIDL_FLAG_CREATE.
    if ((csidl & 0xFF) != CSIDL_APPDATA) return E_FAIL;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config != nullptr && *config == '/') {
        folder = config;
    } else {
        const std::string home = home_folder();
        if (home.empty()) return E_FAIL;
        folder = home + "/.config";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if ((csidl & CSIDL_FLAG_CREATE) != 0 && !make_folders(folder)) return E_FAIL;
    return copy_into(pszPath, folder) ? S_OK : E_FAIL;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPVOID /*lpSecurityAttributes*/) {
    if (lpPathName == nullptr) return FALSE;
    return mkdir(lpPathName, 0777) == 0 ? TRUE : FALSE;
}

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
    if (lpExistingFileName == nullptr || lpNewFileName == nullptr) return FALSE;
    // Neither end waits for a named pipe's other side, and only regular files
    // are copied: a pipe or a device is refused before any byte moves.
    const int source = open(lpExistingFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (source < 0) return FALSE;
    struct stat info {};
    if (fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(source);
        return FALSE;
    }
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (bFailIfExists ? O_EXCL : O_TRUNC);
    const int target = open(lpNewFileName, flags, (info.st_mode & 0666) | 0600);
    if (target < 0) {
        close(source);
        return FALSE;
    }
    struct stat target_info {};
    if (fstat(target, &target_info) != 0 || !S_ISREG(target_info.st_mode)) {
        // Not ours to remove: it was there before.
        close(target);
        close(source);
        return FALSE;
    }
    bool ok = true;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (!pelandra::posix::write_all(target, buffer, static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    ok = close(target) == 0 && ok;
    close(source);
    if (!ok) unlink(lpNewFileName);
    return ok ? TRUE : FALSE;
}

UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
    if (lpPathName == nullptr || lpTempFileName == nullptr) return 0;
    std::string folder = lpPathName;
    if (folder.empty()) folder = ".";
    if (folder.back() != '/') folder += '/';
    // Windows takes the first three characters of the prefix.
    const std::string prefix = std::string(lpPrefixString != nullptr ? lpPrefixString : "").substr(0, 3);
    // With a number given, the name is only put together and no file is made. Just the low 16 bits
    // show: 0x1234A gives "234A", yet the full number is returned.
    if (uUnique != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%X", uUnique & 0xFFFFu);
        return copy_into(lpTempFileName, folder + prefix + number + ".tmp") ? uUnique : 0;
    }
    // mkstemp would succeed for the administrator even here, so the permission bits are checked
    // first.
    if (has_no_write_bits(folder.c_str())) return 0;
    std::string name = folder + prefix + "XXXXXX";
    // Fills in the X's in place and creates the file, which stays on disk for the caller to
    // delete.
    const int fd = mkstemp(name.data());
    if (fd < 0) return 0;
    close(fd);
    if (!copy_into(lpTempFileName, name)) {
        unlink(name.c_str());
        return 0;
    }
    // Any non-zero result means success; this one is not the unique part of the name.
    return 1;
}

BOOL DeleteFileA(LPCSTR lpFileName) { return lpFileName != nullptr && unlink(lpFileName) == 0 ? TRUE : FALSE; }
