// A stand-in for the browser: a script that appends each address it is given
// to a file, one line each. xdg-open hands web addresses to $BROWSER when no
// desktop is running, as in these tests.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

class RecordingBrowser {
public:
    explicit RecordingBrowser(const std::filesystem::path& folder);
    std::string environment_entry() const { return "BROWSER=" + m_script.string(); }
    // The addresses received so far, after waiting up to `seconds` for at
    // least `count` of them.
    std::vector<std::string> addresses(std::size_t count = 1, double seconds = 10.0) const;
    // The addresses received so far, at once: all there will be once the
    // program that opens them, and the browsers it started, have ended.
    std::vector<std::string> received() const;

private:
    std::filesystem::path m_script;
    std::filesystem::path m_record;
};

}  // namespace desktop
