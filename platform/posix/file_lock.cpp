// CreateFileA, LockFileEx, UnlockFileEx and CloseHandle for the lock of a
// settings file (see win32_system.h).
//
// The lock is an exclusive flock() on the folder that holds the file. The
// folder stays while the profile writer renames new content over the file
// (profile_write.cpp), so every process that locks the file waits on the same
// object however often the file is replaced; a lock on the file's own inode
// would be lost with the first write. Nothing else takes flock() locks on the
// folder, and no file is made for the lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/posix/last_error.h"
#include "platform/win32.h"

namespace pelandra::posix {
namespace {

struct OpenFile {
    int fd = -1;         // the file, open for reading
    std::string folder;  // the folder that holds it
    int lock_fd = -1;    // the folder, while the lock is held
};

// The folder of a path; a link is followed first, so the lock is the one of
// the file that the profile services read and write.
std::string folder_of(const char* path) {
    std::string file = path;
    char resolved[PATH_MAX];
    if (realpath(path, resolved) != nullptr) file = resolved;
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

OpenFile* open_file(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
    return static_cast<OpenFile*>(handle);
}

void release_lock(OpenFile& file) {
    if (file.lock_fd < 0) return;
    ::close(file.lock_fd);  // closing the folder's descriptor ends its flock()
    file.lock_fd = -1;
}

}  // namespace
}  // namespace pelandra::posix

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD /*dwShareMode*/,
                   LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                   DWORD /*dwFlagsAndAttributes*/, HANDLE /*hTemplateFile*/) {
    using namespace pelandra::posix;
    if (lpFileName == nullptr || dwDesiredAccess != GENERIC_READ || dwCreationDisposition != OPEN_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // A named pipe is opened without waiting for a writer.
    const int fd = ::open(lpFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        set_last_error_from(errno);
        return INVALID_HANDLE_VALUE;
    }
    return new OpenFile{fd, folder_of(lpFileName), -1};
}

BOOL LockFileEx(HANDLE hFile, DWORD dwFlags, DWORD /*dwReserved*/, DWORD /*nNumberOfBytesToLockLow*/,
                DWORD /*nNumberOfBytesToLockHigh*/, LPOVERLAPPED /*lpOverlapped*/) {
    using namespace pelandra::posix;
    OpenFile* file = open_file(hFile);
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (file->lock_fd >= 0) {
        // Windows refuses a second lock of the same range too.
        SetLastError(ERROR_LOCK_VIOLATION);
        return FALSE;
    }
    const int folder = ::open(file->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        set_last_error_from(errno);
        return FALSE;
    }
    const int operation = ((dwFlags & LOCKFILE_EXCLUSIVE_LOCK) != 0 ? LOCK_EX : LOCK_SH) |
                          ((dwFlags & LOCKFILE_FAIL_IMMEDIATELY) != 0 ? LOCK_NB : 0);
    while (flock(folder, operation) != 0) {
        if (errno == EINTR) continue;
        const int reason = errno;
        ::close(folder);
        if (reason == EWOULDBLOCK) {
            SetLastError(ERROR_LOCK_VIOLATION);
        } else {
            set_last_error_from(reason);
        }
        return FALSE;
    }
    file->lock_fd = folder;
    return TRUE;
}

BOOL UnlockFileEx(HANDLE hFile, DWORD /*dwReserved*/, DWORD /*nNumberOfBytesToUnlockLow*/,
                  DWORD /*nNumberOfBytesToUnlockHigh*/, LPOVERLAPPED /*lpOverlapped*/) {
    using namespace pelandra::posix;
    OpenFile* file = open_file(hFile);
    if (file == nullptr || file->lock_fd < 0) {
        SetLastError(file == nullptr ? ERROR_INVALID_HANDLE : ERROR_NOT_LOCKED);
        return FALSE;
    }
    release_lock(*file);
    return TRUE;
}

BOOL CloseHandle(HANDLE hObject) {
    using namespace pelandra::posix;
    OpenFile* file = open_file(hObject);
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    release_lock(*file);
    ::close(file->fd);
    delete file;
    return TRUE;
}
