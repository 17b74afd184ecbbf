/*
 * Gives each test its own copy of the built saver and pictures, so that damaging an asset or
 * changing settings leaves the build folder as it was. The window search looks once and returns,
 * so a caller that waits for the saver repeats it with pauses between.
 */
#include "session_support.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

namespace session_test {
namespace fs = std::filesystem;

void sleep_ms(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

ProgramFolder::ProgramFolder(const std::string& settings) {
    const fs::path bin = desktop::build_program_folder();
    fs::copy_file(bin / "pelandra", m_folder.path() / "pelandra");
    fs::copy(bin / "orvanesoftware", m_folder.path() / "orvanesoftware", fs::copy_options::recursive);
    write_settings(settings);
}

void ProgramFolder::install_recording_mailer() const {
    std::string mailer = file("pelandrasend");
    // The shell fills in $0 and $# at each start, while the log's path is fixed here; >> adds a
    // line per start.
    desktop::write_file(mailer,
                        "#!/bin/sh\necho \"started as $0 with $# arguments\" >> '" + file("mailer-started") + "'\n");
    chmod(mailer.c_str(), 0755);
}

unsigned long covering_window(desktop::XClient& x, int width, int height) {
    std::vector<unsigned long> windows = x.top_level_windows();
    // Goes from the list's end, taken as the top of the stack.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        desktop::Geometry place = x.geometry(*window);
        if (!place.mapped || place.width < width || place.height < height) continue;
        // A window manager's frame around the saver's window: the window
        // itself is the one the saver draws in, inside the frame's own
        // windows of the same size.
        unsigned long found = *window;
        // Goes down one level per pass until no mapped child is big enough: for 800 x 600, an 800
        // x 620 frame yields its 800 x 600 child.
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (unsigned long child : x.children(found)) {
                desktop::Geometry inner = x.geometry(child);
                if (inner.mapped && inner.width >= width && inner.height >= height) {
                    found = child;
                    deeper = true;
                    break;
                }
            }
        }
        return found;
    }
    return 0;
}

std::string setting(const std::string& settings_text, const std::string& key) {
    std::istringstream in(settings_text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Matches only at the line's start and ignores sections, so the first "appcurrent=1" gives
        // "1".
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "";
}

}  // namespace session_test
