// WritePrivateProfileStringA over a file on disk.
//
// The new content is written to the writers' one temporary file beside the
// old one and then renamed over it (see profile_temp_file.h), so a process
// killed in the middle of a write leaves either the old or the new file, never
// a torn or empty one. The file is read and edited again once the writer holds
// the temporary file, so that two programs writing at the same time each keep
// the other's change.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/last_error.h"
#include "platform/posix/profile_temp_file.h"
#include "platform/posix/profile_text.h"
#include "platform/win32.h"

namespace pelandra::posix {

namespace {

bool has_line_break(const char* text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; }

// Follows a symbolic link, so the write replaces the file it points to and the
// link stays a link.
std::string resolve_target(const char* path) {
    char resolved[PATH_MAX];
    if (realpath(path, resolved) != nullptr) return resolved;
    return path;
}

std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A read-only file or folder refuses the write even for the administrator,
// as the read-only attribute does on Windows, and for the same reason.
bool is_read_only(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Lines the writer adds end as the file's first line does, so a file keeps
// its own kind of line end (CR LF, LF or CR); a new file, or one without any
// line break, gets Windows' CR LF.
std::string line_ending_of(const std::vector<ProfileLine>& lines) {
    for (const ProfileLine& line : lines) {
        if (!line.ending.empty()) return std::string(line.ending);
    }
    return "\r\n";
}

// Builds the new content: the key's line replaced (or removed, or added), the
// section added or removed as asked; every other line kept byte for byte.
std::string edit_profile(std::string_view content, const char* section, const char* key, const char* value) {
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
            // Only the section's first occurrence is the section, as for a read.
            in_section = !done && !section_found && profile_names_equal(*name, section);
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
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
        out += "[" + std::string(section) + "]" + eol + new_key_line() + eol;
    }
    return out;
}

bool has_blanks_around(const char* name) {
    std::string_view text(name);
    return trim_profile_blanks(text).size() != text.size();
}

enum class Plan { Nothing, Write, Fail };

// What the write does to the file as it is now; for Plan::Write, `updated` is
// the new content.
Plan plan_write(const std::string& path, const char* section, const char* key, const char* value,
                std::string& updated) {
    std::string content;
    struct stat info {};
    bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !read_whole_file(path.c_str(), content)) return Plan::Fail;
    if (!exists && (key == nullptr || value == nullptr)) return Plan::Nothing;  // nothing to delete
    updated = edit_profile(content, section, key, value);
    if (exists && updated == content) return Plan::Nothing;
    return Plan::Write;
}

}  // namespace

}  // namespace pelandra::posix

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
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
    // A name that the reading would never find again under the same name is
    // refused too: blanks around it are not part of a name there, and a key
    // line that starts a comment or a section header is no key at all (a
    // header would even move the keys below it into another section).
    if (has_blanks_around(lpAppName) || (lpKeyName != nullptr && has_blanks_around(lpKeyName))) return refuse();
    if (lpKeyName != nullptr && (*lpKeyName == ';' || *lpKeyName == '[')) return refuse();

    std::string path = resolve_target(lpFileName);
    std::string updated;
    // A write that changes nothing touches nothing, not even the temporary file.
    Plan plan = plan_write(path, lpAppName, lpKeyName, lpString, updated);
    if (plan == Plan::Fail) set_last_error_from(errno);
    if (plan != Plan::Write) return plan == Plan::Nothing ? TRUE : FALSE;
    if (is_read_only(folder_of(path)) || is_read_only(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }

    ProfileTempFile temp(path);
    if (!temp.locked()) {
        // The temporary file is new, so a name not found is its folder.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : error_code_for(errno));
        return FALSE;
    }
    // Another writer may have changed the file while this one waited.
    plan = plan_write(path, lpAppName, lpKeyName, lpString, updated);
    if (plan == Plan::Fail) set_last_error_from(errno);
    if (plan != Plan::Write) return plan == Plan::Nothing ? TRUE : FALSE;
    if (temp.commit(updated)) return TRUE;
    set_last_error_from(errno);
    return FALSE;
}
