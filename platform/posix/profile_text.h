// The classic profile-file format as text: section header lines, key lines,
// and everything else (comments, blank lines, stray text) kept as it stands.
// The reader and the writer share this one view of a file, so they agree on
// what a section and a key are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelandra::posix {

struct ProfileLine {
    std::string_view text;    // the line without its ending
    std::string_view ending;  // "\r\n", "\n", "\r" or "" for a last line without one
};

// Splits a file's bytes into lines, each ended by CR LF, LF or a lone CR; the
// views point into `content`.
std::vector<ProfileLine> split_profile_lines(std::string_view content);

// The section name of a header line ("[name]", blanks around it ignored), or
// nullopt when the line is no header. The name ends at the line's last "]".
// A line that opens a bracket and never
// closes it is no header, as Windows reads it: it is a line of the section
// before it.
std::optional<std::string_view> profile_section_name(std::string_view line);

struct ProfileEntry {
    std::string_view key;  // trimmed
    // Trimmed, surrounding quotes still there; nullopt for a line that holds a
    // key and no "=". Such a line is still that key's line: a read finds it
    // first and gives the default, and a write gives it its value.
    std::optional<std::string_view> value;
};

// The key and value of a key line, or nullopt for comments and blank lines.
std::optional<ProfileEntry> profile_entry(std::string_view line);

// Names match without regard to letter case, as on Windows.
bool profile_names_equal(std::string_view a, std::string_view b);

// No settings file comes near this size; a larger one is not read at all,
// so a file that never ends cannot take the memory.
inline constexpr std::size_t kMaxProfileFileSize = std::size_t{4} << 20;

// Reads a whole regular file's bytes; false, with errno saying why, when it
// cannot be read: EINVAL for a named pipe or a device, EISDIR for a folder,
// EFBIG for a file larger than kMaxProfileFileSize.
bool read_whole_file(const char* path, std::string& content);

// Blanks that the format ignores around names and values.
std::string_view trim_profile_blanks(std::string_view text);

}  // namespace pelandra::posix
