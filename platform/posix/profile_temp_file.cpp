#include "platform/posix/profile_temp_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/posix/write_all.h"

namespace pelandra::posix {

namespace {

// Each retry means another writer renamed or removed the file between our
// opening and our locking it, which it does once per write it finishes.
constexpr int kAttempts = 1000;

bool lock_exclusive(int fd) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

ProfileTempFile::ProfileTempFile(std::string target) : m_target(std::move(target)), m_path(m_target + ".tmp") {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Never through a symbolic link: the file filled is the one of this name.
        int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;
        if (!lock_exclusive(fd)) {
            ::close(fd);
            return;
        }
        // The lock counts only when the name still names the file locked: the
        // writer we waited for may have renamed it over the target meanwhile.
        struct stat held {};
        struct stat named {};
        if (fstat(fd, &held) == 0 && lstat(m_path.c_str(), &named) == 0 && same_file(held, named)) {
            // A file with another name elsewhere is not a writer's to fill.
            if (!S_ISREG(held.st_mode) || held.st_nlink != 1) {
                ::close(fd);
                return;
            }
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

ProfileTempFile::~ProfileTempFile() {
    if (m_fd < 0) return;
    // Removed while still locked, so no other writer is filling it.
    if (!m_committed) ::unlink(m_path.c_str());
    ::close(m_fd);
}

bool ProfileTempFile::commit(const std::string& content) {
    if (m_fd < 0 || m_committed) return false;
    // A killed writer's content goes first.
    if (ftruncate(m_fd, 0) != 0 || lseek(m_fd, 0, SEEK_SET) != 0) return false;

    struct stat old {};
    bool had_old = stat(m_target.c_str(), &old) == 0;
    mode_t mode = had_old ? (old.st_mode & 07777) : 0644;
    if (fchmod(m_fd, mode) != 0) return false;
    if (had_old && geteuid() == 0) {
        // Keep the owner's file the owner's when an administrator writes it.
        [[maybe_unused]] int ignored = fchown(m_fd, old.st_uid, old.st_gid);
    }
    if (!write_all(m_fd, content.data(), content.size()) || fsync(m_fd) != 0) return false;
    // Renamed while still locked: a writer waiting for the lock then finds
    // that the name no longer names the file it waited for.
    if (std::rename(m_path.c_str(), m_target.c_str()) != 0) return false;
    m_committed = true;
    return true;
}

}  // namespace pelandra::posix
