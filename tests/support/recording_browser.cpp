/*
 * Writes a small shell script that logs its first argument, and polls the log for the lines that
 * have come in. The script and the test share nothing but that file, so each look reads it again
 * from the start.
 */
#include "support/recording_browser.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "support/program_files.h"

namespace desktop {

RecordingBrowser::RecordingBrowser(const std::filesystem::path& folder)
    : m_script(folder / "record-browser.sh"), m_record(folder / "browser-addresses.txt") {
    write_file(m_script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + m_record.string() + "'\n");
    std::filesystem::permissions(m_script, std::filesystem::perms::owner_all);
}

std::vector<std::string> RecordingBrowser::addresses(std::size_t count, double seconds) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        std::vector<std::string> lines = received();
        // The count is checked before the time, so even zero seconds gives one look; on timeout
        // the shorter list is returned.
        if (lines.size() >= count || std::chrono::steady_clock::now() > deadline) return lines;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> RecordingBrowser::received() const {
    std::vector<std::string> lines;
    std::istringstream in(read_file(m_record));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace desktop
