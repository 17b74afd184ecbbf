// The saver started in settings mode from a program folder of its own on a
// private display; where the dialog's controls stand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/desktop.h"

namespace settings {

struct Point {
    int x, y;
};
// The bar is 19 pixels high: its two arrows take half of it each.
inline constexpr Point kUpArrow{152, 107};
inline constexpr Point kDownArrow{152, 119};
inline constexpr Point kAmountBox{132, 113};
inline constexpr Point kClose{156, 156};
inline constexpr Point kWebsite{60, 156};

inline const std::string kCaption = "Pelandra Screen Saver";

// A settings file in the platform's classic form, with other sections and
// lines around the amount that the dialog must leave as they are.
inline std::string SettingsFile(const std::optional<std::string>& amount) {
    std::string text = "[settings]\r\n";
    if (amount) text += "scHeartAmt=" + *amount + "\r\n";
    text += "\r\n[applic]\r\nappdisplay=1\r\nappcurrent=3\r\nappalert=5\r\n";
    return text;
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // `settings_file` nullopt: the program folder holds no settings file.
    // `environment` adds entries to the program's environment.
    void Start(const std::optional<std::string>& settings_file,
               desktop::WindowManager window_manager = desktop::WindowManager::none,
               std::vector<std::string> environment = {}) {
        m_program = m_temp.path() / "program";
        std::filesystem::create_directories(m_program);
        std::filesystem::copy_file(desktop::build_program_folder() / "pelandra", m_program / "pelandra");
        if (settings_file) desktop::write_file(SettingsPath(), *settings_file);
        m_display = std::make_unique<desktop::Display>(1920, 1080, window_manager, m_temp.path());
        m_browser = std::make_unique<desktop::RecordingBrowser>(m_temp.path());
        m_saver = std::make_unique<desktop::Process>(std::vector<std::string>{(m_program / "pelandra").string(), "/c"},
                                                     m_display->environment([&] {
                                                         environment.push_back(m_browser->environment_entry());
                                                         return environment;
                                                     }()),
                                                     m_temp.path() / "saver.log");
        m_window = m_display->find_window(kCaption);
        ASSERT_FALSE(m_window.empty()) << "the settings dialog did not appear";
        ASSERT_TRUE(m_display->wait_until_drawn(m_window)) << "the window never finished drawing";
    }

    std::filesystem::path SettingsPath() const { return m_program / "pelandra.ini"; }
    void Click(Point at) const { m_display->click(m_window, at.x, at.y); }
    std::string Amount() const { return m_display->text_at(m_window, kAmountBox.x, kAmountBox.y); }

    // Close, and the program's end.
    void CloseAndWait() {
        Click(kClose);
        ASSERT_EQ(m_saver->wait_for_exit(10.0), 0);
    }

    desktop::TempFolder m_temp;
    std::filesystem::path m_program;
    std::unique_ptr<desktop::Display> m_display;
    std::unique_ptr<desktop::RecordingBrowser> m_browser;
    std::unique_ptr<desktop::Process> m_saver;
    std::string m_window;
};

}  // namespace settings
