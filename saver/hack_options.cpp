/*
 * Turns the dashed command-line words and the daemon's environment value into plain records, and
 * leaves printing, drawing and ending the program to the caller. ParseHackOptions walks the words
 * once from left to right and stops at a request for help or the version, or at the first word it
 * cannot accept. Window ids from both sources go through ParseWindowId, so they follow the same
 * rules. The number readers test the whole text with all_digits before digit_value converts any
 * character of it.
 */
#include "saver/hack_options.h"

#include <cstddef>
#include <utility>

#include "pelandra_config.h"

namespace {

// Text with nothing left from the starting index is refused, so "" and a lone "+" are not numbers.
// Letters a to f count only when hexadecimal is set.
bool all_digits(const std::string& text, std::size_t from, bool hexadecimal) {
    if (from >= text.size()) return false;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        const bool hex_letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hexadecimal && hex_letter)) return false;
    }
    return true;
}

// Needs a character that all_digits has passed, since nothing is checked here: 'b' and 'B' both
// give 11, but other characters give meaningless numbers.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// A whole number in decimal with an optional sign. Numbers beyond what the
// count can hold are kept at a value beyond either end, which is then
// brought into range like any other.
std::optional<long long> parse_count(const std::string& text) {
    std::size_t from = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        from = 1;
    }
    if (!all_digits(text, from, false)) return std::nullopt;
    constexpr long long kCeiling = 1000000000LL;
    long long value = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        value = value * 10 + digit_value(text[i]);
        // Holding the value at the ceiling after each digit keeps the next multiplication far
        // inside long long, however many digits follow.
        if (value > kCeiling) value = kCeiling;
    }
    return negative ? -value : value;
}

// The option's name without its one or two leading dashes; empty when the
// word is no option at all.
std::string option_name(const std::string& word) {
    if (word.size() < 2 || word[0] != '-') return {};
    const std::size_t dashes = word[1] == '-' ? 2 : 1;
    // Refuses a bare "--" and three or more dashes. The empty name matches no option, so
    // ParseHackOptions reports the word as unrecognised.
    if (word.size() == dashes || word[dashes] == '-') return {};
    return word.substr(dashes);
}

// Works on its own copy of the options, so whatever was read before the error stays in the result.
// RunHack prints the error but not the warnings gathered so far.
HackOptions failure(HackOptions options, std::string error) {
    options.action = HackOptions::Action::Fail;
    options.error = std::move(error);
    return options;
}

}  // namespace

bool IsHackCommandLine(const std::vector<std::string>& words) {
    // The emptiness tests must come first, because front() is undefined on an empty vector or
    // string. A lone "-" passes here and is then rejected by ParseHackOptions.
    return !words.empty() && !words.front().empty() && words.front().front() == '-';
}

std::optional<std::uint32_t> ParseWindowId(const std::string& text) {
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal and fails on the
    // 'x'.
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::size_t from = hexadecimal ? 2 : 0;
    if (!all_digits(text, from, hexadecimal)) return std::nullopt;
    const unsigned long long base = hexadecimal ? 16 : 10;
    unsigned long long value = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        value = value * base + static_cast<unsigned long long>(digit_value(text[i]));
        // Testing after each digit means that value never exceeds 32 bits before the next step, so
        // the 64-bit arithmetic cannot wrap round on a long text.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

EnvironmentWindow ReadEnvironmentWindow(const char* value) {
    EnvironmentWindow window;
    if (value == nullptr) return window;
    const std::string blanks = " \t\n\r\f\v";
    const std::string given = value;
    const std::size_t first = given.find_first_not_of(blanks);
    if (first == std::string::npos) return window;
    window.text = given.substr(first, given.find_last_not_of(blanks) - first + 1);
    if (const std::optional<std::uint32_t> id = ParseWindowId(window.text)) {
        window.kind = EnvironmentWindow::Kind::Window;
        window.id = *id;
        return window;
    }
    const std::string& text = window.text;
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // ParseWindowId refuses both malformed text and well-formed ids out of range, so the digits
    // are tested again to tell them apart: "0" and "0x100000000" become NoWindow, "0x" and "root"
    // become NotAnId. The prefix test must match the one in ParseWindowId.
    window.kind = all_digits(text, hexadecimal ? 2 : 0, hexadecimal) ? EnvironmentWindow::Kind::NoWindow
                                                                     : EnvironmentWindow::Kind::NotAnId;
    return window;
}

HackOptions ParseHackOptions(const std::vector<std::string>& words) {
    HackOptions options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::string name = option_name(word);
        // The options that take a value find it in the next word.
        auto value = [&](std::string& out) {
            if (i + 1 >= words.size()) return false;
            // Moves the loop's index on, so the value is not read again as an option. The next
            // word is taken whatever it looks like: "--hearts --fps" fails on "--fps" as a number,
            // and "--hearts -5" reads -5.
            out = words[++i];
            return true;
        };
        std::string argument;

        if (name == "h" || name == "help") {
            options.action = HackOptions::Action::Help;
            // Returns at once, so later words are not looked at, while a bad word before this one
            // has already ended in Fail.
            return options;
        }
        if (name == "version") {
            options.action = HackOptions::Action::Version;
            return options;
        }
        if (name == "root") {
            options.root = true;
        } else if (name == "window") {
            options.own_window = true;
        } else if (name == "window-id") {
            if (!value(argument)) return failure(options, word + " needs a window id");
            options.window_id = ParseWindowId(argument);
            if (!options.window_id) {
                return failure(options,
                               word + " needs a window id in hexadecimal (0x...) or decimal, not \"" + argument + "\"");
            }
        } else if (name == "fps") {
            options.show_fps = true;
        } else if (name == "no-fps") {
            options.show_fps = false;
        } else if (name == "hearts") {
            if (!value(argument)) return failure(options, word + " needs a number of hearts");
            const std::optional<long long> count = parse_count(argument);
            if (!count) return failure(options, word + " needs a whole number of hearts, not \"" + argument + "\"");
            // Clamped while still long long, so the cast cannot lose anything. For "50" hearts
            // becomes 20, which differs from the count and adds a warning that quotes the argument
            // as typed; for "7" nothing is added.
            std::int32_t hearts = static_cast<std::int32_t>(
                *count < kFewestHearts ? kFewestHearts : (*count > kMostHearts ? kMostHearts : *count));
            if (hearts != *count) {
                options.warnings.push_back("the number of hearts is " + std::to_string(kFewestHearts) + " to " +
                                           std::to_string(kMostHearts) + "; " + argument + " is taken as " +
                                           std::to_string(hearts));
            }
            options.hearts = hearts;
        } else if (name == "visual" || name == "geometry") {
            // A window that the host gives has its visual and size already;
            // the values are read and left unused, as every hack does.
            if (!value(argument)) return failure(options, word + " needs a value");
        } else if (name == "install" || name == "noinstall" || name == "mono") {
            // Colour maps and monochrome drawing belong to displays of eight
            // bits and fewer; the scene draws in true colour only.
        } else {
            // Also reached by words without a dash, whose name is empty.
            return failure(options, "unrecognised option: " + word);
        }
    }
    return options;
}

std::string HackUsage() {
    // The range of hearts is written out here as text, so it must be changed together with
    // kFewestHearts and kMostHearts.
    return "Usage: pelandra [--root | --window | --window-id ID] [--hearts N] [--fps]\n"
           "\n"
           "Heart balloons rise over a tiled background: the Pelandra screen saver as an\n"
           "XScreenSaver display mode.\n"
           "\n"
           "  --root          Draws in the window that $XSCREENSAVER_WINDOW names, or on the\n"
           "                  root window when that is not set. It draws there too when\n"
           "                  none of these three options is given.\n"
           "  --window        Draws in a window of its own, for trying it on a desktop. The\n"
           "                  window closes with q or Escape.\n"
           "  --window-id ID  Draws in the window ID, hexadecimal after 0x or decimal.\n"
           "  --hearts N      Shows N hearts, 1 to 20. Without this option the number comes\n"
           "                  from the settings file, which \"pelandra /c\" edits.\n"
           "  --fps           Shows the frame rate.\n"
           "  --help, -h      Prints this text and exits.\n"
           "  --version       Prints the version and exits.\n"
           "\n"
           "The options --visual V, --install, --noinstall, --mono and --geometry G are\n"
           "accepted and ignored. Options take one dash or two. The Windows-style switches\n"
           "start the full-screen saver (/s), its settings dialog (/c) and its still\n"
           "preview (/p HWND); the password change (/a) has nothing to change here.\n";
}

std::string HackVersion() { return std::string("pelandra ") + pelandra::config::kVersion + "\n"; }
