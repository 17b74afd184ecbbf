/*
 * Parses profile text without copying it: a file's bytes are cut into lines, and each line can
 * then be tried as a section header or as a key entry. The views returned point into the caller's
 * bytes, so those must outlive the results. No state is kept between calls, so a caller walks the
 * lines in order and tracks the current section itself.
 */
#include "platform/posix/profile_text.h"

namespace pelandra::posix {

namespace {
bool is_profile_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Folds ASCII letters only, whatever the locale; other bytes match only themselves.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string_view trim_profile_blanks(std::string_view text) {
    while (!text.empty() && is_profile_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_profile_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<ProfileLine> split_profile_lines(std::string_view content) {
    // CR LF, LF and a lone CR each end a line, as Windows reads them.
    std::vector<ProfileLine> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t text_end = content.find_first_of("\r\n", start);
        if (text_end == std::string_view::npos) {
            lines.push_back({content.substr(start), {}});
            break;
        }
        std::size_t next = text_end + 1;
        // A CR LF pair is one ending: in "a\r\nb" the text ends at 1 and the next line starts at
        // 3, with no empty line between.
        if (content[text_end] == '\r' && next < content.size() && content[next] == '\n') ++next;
        lines.push_back({content.substr(start, text_end - start), content.substr(text_end, next - text_end)});
        start = next;
    }
    return lines;
}

std::optional<std::string_view> profile_section_name(std::string_view line) {
    std::string_view text = trim_profile_blanks(line);
    if (text.empty() || text.front() != '[') return std::nullopt;
    text.remove_prefix(1);
    // The name runs to the line's last bracket: "[settings]]" is the section
    // "settings]", not "settings".
    std::size_t close = text.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the last bracket is dropped, and "[]" gives an empty name, not nullopt.
    return trim_profile_blanks(text.substr(0, close));
}

std::optional<ProfileEntry> profile_entry(std::string_view line) {
    std::string_view text = trim_profile_blanks(line);
    // Headers are ruled out before "=" is sought, so "[a]=1" is section "a", while the unclosed
    // "[a=1" is key "[a".
    if (text.empty() || text.front() == ';' || profile_section_name(text)) return std::nullopt;
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return ProfileEntry{text, std::nullopt};
    std::string_view key = trim_profile_blanks(text.substr(0, equals));
    if (key.empty()) return std::nullopt;
    // The first "=" splits: "a=b=c" gives the value "b=c", and "a=" an empty value rather than
    // nullopt.
    return ProfileEntry{key, trim_profile_blanks(text.substr(equals + 1))};
}

bool profile_names_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace pelandra::posix
