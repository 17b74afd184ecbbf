// Writes the whole of a buffer to a descriptor, going on after a short write
// or an interrupted one; false on any other failure.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace pelandra::posix {

inline bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace pelandra::posix
