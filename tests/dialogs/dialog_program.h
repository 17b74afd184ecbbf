// One of the two dialog programs started from a program folder of its own
// (the program and a settings file) on a private 1280 x 1024 display, the
// browser a program that does nothing; its window found by its caption. The
// desktop may be scaled by its user (the Xft.dpi resource).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/desktop.h"

namespace dialogs {

class DialogProgram {
public:
    // `argument`: the program's one argument, nullptr for none. `xft_dpi`:
    // the desktop's Xft.dpi resource, empty for none.
    DialogProgram(const char* program, const char* argument, desktop::WindowManager window_manager,
                  const std::string& xft_dpi = {})
        : m_display(1280, 1024, window_manager, m_work.path(), 96, xft_dpi),
          m_dialog(lay_down(program, argument), m_display.environment({"BROWSER=/bin/true"}),
                   m_work.path() / "dialog.log"),
          m_window(m_display.find_window("Pelandra Screen Saver")) {}

    const desktop::Display& display() const { return m_display; }
    desktop::Process& process() { return m_dialog; }
    // Empty when no window appeared.
    const std::string& window() const { return m_window; }

private:
    // The program folder, and the command line that starts the program in it.
    std::vector<std::string> lay_down(const char* program, const char* argument) const {
        const std::filesystem::path folder = m_work.path() / "program";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(desktop::build_program_folder() / program, folder / program);
        desktop::write_file(folder / "pelandra.ini", "[settings]\nscHeartAmt=10\n");
        std::vector<std::string> argv{(folder / program).string()};
        if (argument != nullptr) argv.emplace_back(argument);
        return argv;
    }

    desktop::TempFolder m_work;
    desktop::Display m_display;
    desktop::Process m_dialog;
    std::string m_window;
};

}  // namespace dialogs
