#include "session_support.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

namespace session_test {
namespace fs = std::filesystem;

void sleep_ms(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

ProgramFolder::ProgramFolder(const std::string& settings)
{
    const fs::path bin = desktop::build_program_folder();
    fs::copy_file(bin / "pelandra", m_folder.path() / "pelandra");
    fs::copy(bin / "orvanesoftware", m_folder.path() / "orvanesoftware", fs::copy_options::recursive);
    write_settings(settings);
}

void ProgramFolder::install_recording_mailer() const
{
    std::string mailer = file("pelandrasend");
    desktop::write_file(mailer, "#!/bin/sh\necho \"started as $0 with $# arguments\" >> '" + file("mailer-started") + "'\n");
    chmod(mailer.c_str(), 0755);
}

unsigned long find_covering_window(const desktop::Display& display, int width, int height, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        std::istringstream ids(display.xdotool({"search", "--onlyvisible", "--maxdepth", "1", "--name", ""}).output);
        unsigned long id = 0;
        while (ids >> id) {
            std::string geometry = display.xdotool({"getwindowgeometry", std::to_string(id)}).output;
            std::size_t at = geometry.find("Geometry: ");
            if (at == std::string::npos) continue;
            int w = 0;
            int h = 0;
            if (std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &w, &h) == 2 && w >= width && h >= height)
                return id;
        }
        sleep_ms(50);
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

std::string setting(const std::string& settings_text, const std::string& key)
{
    std::istringstream in(settings_text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "";
}

}  // namespace session_test
