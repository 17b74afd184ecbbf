// WritePrivateProfileStringA over a file on disk.
//
// The new content is written to a temporary file beside the old one and then
// renamed over it, so a process killed in the middle of a write leaves either
// the old or the new file, never a torn or empty one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/last_error.h"
#include "platform/posix/profile_text.h"
#include "platform/win32.h"

namespace pelandra::posix {

namespace {

bool has_line_break(const char* text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; }

// Follows a symbolic link, so the write replaces the file it points to and the
// link stays a link.
std::string resolve_target(const char* path)
{
    char resolved[PATH_MAX];
    if (realpath(path, resolved) != nullptr) return resolved;
    return path;
}

std::string folder_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A read-only file or folder refuses the write even for the administrator,
// as the read-only attribute does on Windows, and for the same reason.
bool is_read_only(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool write_all(int fd, const std::string& content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            set_last_error_from(errno);
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool replace_file(const std::string& path, const std::string& content)
{
    std::string folder = folder_of(path);
    if (is_read_only(folder) || is_read_only(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }

    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        // The temporary file is new, so a name not found is its folder.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : error_code_for(errno));
        return false;
    }

    struct stat old {};
    bool had_old = stat(path.c_str(), &old) == 0;
    mode_t mode = had_old ? (old.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0;
    if (!ok) set_last_error_from(errno);
    if (had_old && geteuid() == 0) {
        // Keep the owner's file the owner's when an administrator writes it.
        [[maybe_unused]] int ignored = fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && write_all(fd, content);
    if (ok && fsync(fd) != 0) {
        set_last_error_from(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        set_last_error_from(errno);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    if (ok) set_last_error_from(errno);
    ::unlink(temp.c_str());
    return false;
}

std::string line_ending_of(const std::vector<ProfileLine>& lines)
{
    for (const ProfileLine& line : lines) {
        if (!line.ending.empty()) return std::string(line.ending);
    }
    return "\n";
}

// Builds the new content: the key's line replaced (or removed, or added), the
// section added or removed as asked; every other line kept byte for byte.
std::string edit_profile(std::string_view content, const char* section, const char* key, const char* value)
{
    std::vector<ProfileLine> lines = split_profile_lines(content);
    const std::string eol = line_ending_of(lines);

    std::string out;
    out.reserve(content.size() + 64);
    bool in_section = false;
    bool section_found = false;
    bool done = false;
    // Where a missing key goes: after the section's last non-blank line.
    std::size_t insert_at = std::string::npos;

    auto new_key_line = [&]() { return std::string(key) + "=" + value; };

    for (const ProfileLine& line : lines) {
        std::string whole = std::string(line.text) + std::string(line.ending);
        if (auto name = profile_section_name(line.text)) {
            if (in_section && !done && key != nullptr && value != nullptr && insert_at != std::string::npos) {
                out.insert(insert_at, new_key_line() + eol);
                done = true;
            }
            in_section = !done && profile_names_equal(*name, section);
            if (in_section) {
                section_found = true;
                if (key == nullptr) {  // delete the whole section
                    done = true;
                    continue;
                }
                out += whole;
                if (line.ending.empty()) out += eol;
                insert_at = out.size();
                continue;
            }
            out += whole;
            continue;
        }
        if (in_section && key == nullptr) continue;  // a deleted section's lines go too
        if (in_section && !done) {
            auto entry = profile_entry(line.text);
            if (entry && profile_names_equal(entry->key, key)) {
                done = true;
                if (value == nullptr) continue;  // delete the key
                out += std::string(entry->key) + "=" + value + std::string(line.ending);
                continue;
            }
            if (!trim_profile_blanks(line.text).empty()) {
                out += whole;
                if (line.ending.empty()) out += eol;
                insert_at = out.size();
                continue;
            }
        }
        out += whole;
    }

    if (done || key == nullptr || value == nullptr) return out;
    if (in_section && insert_at != std::string::npos) {
        out.insert(insert_at, new_key_line() + eol);
        return out;
    }
    if (!section_found) {
        if (!out.empty() && out.back() != '\n') out += eol;
        out += "[" + std::string(section) + "]" + eol + new_key_line() + eol;
    }
    return out;
}

}  // namespace

}  // namespace pelandra::posix

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName)
{
    using namespace pelandra::posix;
    auto refuse = [] {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    };
    if (lpAppName == nullptr || lpFileName == nullptr || *lpFileName == '\0') return refuse();
    // A line break inside a name or value would write lines of its own into the
    // file and so change other keys; such a write is refused.
    if (has_line_break(lpAppName) || has_line_break(lpKeyName) || has_line_break(lpString)) return refuse();
    if (std::strchr(lpAppName, ']') != nullptr) return refuse();
    if (lpKeyName != nullptr && (std::strchr(lpKeyName, '=') != nullptr || trim_profile_blanks(lpKeyName).empty()))
        return refuse();

    std::string path = resolve_target(lpFileName);
    std::string content;
    struct stat info {};
    bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !read_whole_file(path.c_str(), content)) {
        set_last_error_from(errno);
        return FALSE;
    }
    if (!exists && (lpKeyName == nullptr || lpString == nullptr)) return TRUE;  // nothing to delete

    std::string updated = edit_profile(content, lpAppName, lpKeyName, lpString);
    if (exists && updated == content) return TRUE;
    return replace_file(path, updated) ? TRUE : FALSE;
}
