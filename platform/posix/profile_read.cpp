// GetPrivateProfileStringA over a file on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/posix/profile_text.h"
#include "platform/win32.h"

namespace pelandra::posix {

// Read with the plain system calls: a stream would throw where the path names
// a folder, and it keeps no errno for the caller to report. Only a regular
// file is a settings file: the opening does not wait for a named pipe's
// writer, and a pipe or a device is refused before anything is read from it.
bool read_whole_file(const char* path, std::string& content) {
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    auto fail = [fd](int reason) {
        ::close(fd);
        errno = reason;
        return false;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(errno);
    if (S_ISDIR(info.st_mode)) return fail(EISDIR);
    if (!S_ISREG(info.st_mode)) return fail(EINVAL);
    if (info.st_size > static_cast<off_t>(kMaxProfileFileSize)) return fail(EFBIG);
    content.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
            // The file may grow while it is read; the bound holds all the same.
            if (content.size() > kMaxProfileFileSize) return fail(EFBIG);
        } else if (n == 0) {
            ::close(fd);
            return true;
        } else if (errno != EINTR) {
            return fail(errno);
        }
    }
}

namespace {

// Places `text` in the caller's buffer the way the classic call does: cut to
// the buffer's size less one, always terminated; the result counts the
// characters placed.
DWORD place(std::string_view text, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return 0;
    std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// Places a list of names, each terminated, the list ended by one more zero,
// as the call does when it enumerates sections or keys. A list that does not
// fit is cut: its last name keeps what fits before two closing zeros, which
// end the buffer, and the result is the buffer's size less two.
DWORD place_list(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t used = 0;
    for (std::string_view name : names) {
        // The name, its zero and the list's closing zero must fit.
        if (used + name.size() + 2 > size) {
            // A name that ended just before the buffer's last byte already
            // gave the first of the two zeros; the next one gets no room.
            if (used + 2 <= size) std::memcpy(buffer + used, name.data(), size - 2 - used);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += name.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    return static_cast<DWORD>(used);
}

// Windows takes a value out of either kind of quotes. A zero byte ends the
// value there, as it ends Windows' text.
std::string_view unquote(std::string_view value) {
    value = value.substr(0, value.find('\0'));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

}  // namespace pelandra::posix

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName) {
    using namespace pelandra::posix;
    std::string_view fallback = trim_profile_blanks(lpDefault != nullptr ? lpDefault : "");
    std::string content;
    if (lpFileName == nullptr || !read_whole_file(lpFileName, content)) {
        if (lpAppName == nullptr || lpKeyName == nullptr) return place_list({}, lpReturnedString, nSize);
        return place(fallback, lpReturnedString, nSize);
    }

    // Only a section's first occurrence counts: a later header of the same
    // name starts a section that no read reaches. Every header is listed when
    // the sections are enumerated, as Windows lists them, except those
    // without a name.
    std::vector<std::string_view> names;
    bool in_section = false;
    for (const ProfileLine& line : split_profile_lines(content)) {
        if (auto section = profile_section_name(line.text)) {
            if (lpAppName == nullptr) {
                if (!section->empty()) names.push_back(*section);
                continue;
            }
            if (in_section) break;
            in_section = profile_names_equal(*section, lpAppName);
            continue;
        }
        if (!in_section) continue;
        auto entry = profile_entry(line.text);
        if (!entry) continue;
        if (lpKeyName == nullptr) {
            // A key without "=" is not listed.
            if (entry->value) names.push_back(entry->key);
        } else if (profile_names_equal(entry->key, lpKeyName)) {
            // The first line of the key decides, even one without a value.
            return place(entry->value ? unquote(*entry->value) : fallback, lpReturnedString, nSize);
        }
    }
    if (lpAppName == nullptr || lpKeyName == nullptr) return place_list(names, lpReturnedString, nSize);
    return place(fallback, lpReturnedString, nSize);
}
