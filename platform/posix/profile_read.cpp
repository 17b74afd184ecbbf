// GetPrivateProfileStringA over a file on disk.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/posix/profile_text.h"
#include "platform/win32.h"

namespace pelandra::posix {

// Read with the plain system calls: a stream would throw where the path names
// a folder, and it keeps no errno for the caller to report.
bool read_whole_file(const char* path, std::string& content)
{
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    content.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            int saved = errno;
            ::close(fd);
            errno = saved;
            return n == 0;
        }
    }
}

namespace {

// Places `text` in the caller's buffer the way the classic call does: cut to
// the buffer's size less one, always terminated; the result counts the
// characters placed.
DWORD place(std::string_view text, LPSTR buffer, DWORD size)
{
    if (buffer == nullptr || size == 0) return 0;
    std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// Places a list of names, each terminated, the list ended by one more zero,
// as the call does when it enumerates sections or keys. A list that does not
// fit is cut and still ends in two zeros.
DWORD place_list(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size)
{
    if (buffer == nullptr || size == 0) return 0;
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t used = 0;
    for (std::string_view name : names) {
        if (used + name.size() + 1 > size - 1) {
            std::size_t room = size - 2 - used;
            std::memcpy(buffer + used, name.data(), room);
            used += room;
            buffer[used] = '\0';
            buffer[used + 1] = '\0';
            return static_cast<DWORD>(size - 2);
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += name.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    return static_cast<DWORD>(used);
}

std::string_view unquote(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

}  // namespace pelandra::posix

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName)
{
    using namespace pelandra::posix;
    std::string_view fallback = trim_profile_blanks(lpDefault != nullptr ? lpDefault : "");
    std::string content;
    if (lpFileName == nullptr || !read_whole_file(lpFileName, content)) {
        if (lpAppName == nullptr || lpKeyName == nullptr) return place_list({}, lpReturnedString, nSize);
        return place(fallback, lpReturnedString, nSize);
    }

    std::vector<std::string_view> names;
    bool in_section = false;
    for (const ProfileLine& line : split_profile_lines(content)) {
        if (auto section = profile_section_name(line.text)) {
            if (lpAppName == nullptr) names.push_back(*section);
            in_section = lpAppName != nullptr && profile_names_equal(*section, lpAppName);
            continue;
        }
        if (!in_section) continue;
        auto entry = profile_entry(line.text);
        if (!entry) continue;
        if (lpKeyName == nullptr) {
            names.push_back(entry->key);
        } else if (profile_names_equal(entry->key, lpKeyName)) {
            return place(unquote(entry->value), lpReturnedString, nSize);
        }
    }
    if (lpAppName == nullptr || lpKeyName == nullptr) return place_list(names, lpReturnedString, nSize);
    return place(fallback, lpReturnedString, nSize);
}
