// The mailer started from a program folder of its own on a private display,
// with the recording browser; where its controls stand on the window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/desktop.h"

namespace mailer {

// Points inside the controls, in the window's inner area: the frame's
// controls stand at the frame's corner (16, 77) plus their own position.
struct Point {
    int x, y;
};
inline constexpr Point kFriend[5] = {{150, 126}, {150, 150}, {150, 174}, {150, 198}, {150, 222}};
inline constexpr Point kFirstName{200, 278};
inline constexpr Point kSubject{200, 302};
inline constexpr Point kMessage{200, 350};
inline constexpr Point kYourEmail{200, 414};
inline constexpr Point kSubmit{348, 460};
inline constexpr Point kNeverShow{60, 460};
// Over the appeal text, where nothing takes a click.
inline constexpr Point kNeutral{200, 30};

inline const std::string kCaption = "Pelandra Screen Saver";
inline const std::string kSettings = "[settings]\nscHeartAmt=7\n\n[applic]\nappdisplay=1\nappcurrent=3\nappalert=5\n";

class MailerTest : public ::testing::Test {
protected:
    void Start(int screen_width = 1920, int screen_height = 1080,
               desktop::WindowManager window_manager = desktop::WindowManager::none) {
        m_program = m_temp.path() / "program";
        std::filesystem::create_directories(m_program);
        std::filesystem::copy_file(desktop::build_program_folder() / "pelandrasend", m_program / "pelandrasend");
        desktop::write_file(m_program / "pelandra.ini", kSettings);
        m_display = std::make_unique<desktop::Display>(screen_width, screen_height, window_manager, m_temp.path());
        m_browser = std::make_unique<desktop::RecordingBrowser>(m_temp.path());
        m_mailer = std::make_unique<desktop::Process>(
            std::vector<std::string>{(m_program / "pelandrasend").string()},
            m_display->environment({m_browser_entry.empty() ? m_browser->environment_entry() : m_browser_entry}),
            m_temp.path() / "mailer.log");
        m_window = m_display->find_window(kCaption);
        ASSERT_FALSE(m_window.empty()) << "the mailer window did not appear";
        ASSERT_TRUE(m_display->wait_until_drawn(m_window)) << "the window never finished drawing";
        MoveTo(kNeutral);
    }

    void MoveTo(mailer::Point at) const {
        m_display->xdotool({"mousemove", "--window", m_window, std::to_string(at.x), std::to_string(at.y)});
    }
    void Click(mailer::Point at) const { m_display->click(m_window, at.x, at.y); }
    void TypeInto(mailer::Point at, const std::string& text) const {
        Click(at);
        m_display->type(text);
    }
    std::string TextOf(mailer::Point at) const { return m_display->text_at(m_window, at.x, at.y); }

    // The program folder holds exactly the program and the settings file as
    // they were laid down.
    void ExpectProgramFolderUntouched() const {
        EXPECT_EQ(desktop::read_file(m_program / "pelandra.ini"), kSettings);
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_program)) ++entries;
        EXPECT_EQ(entries, 2u);
    }

    desktop::TempFolder m_temp;
    // The browser the mailer is given, when not the recording one.
    std::string m_browser_entry;
    std::filesystem::path m_program;
    std::unique_ptr<desktop::Display> m_display;
    std::unique_ptr<desktop::RecordingBrowser> m_browser;
    std::unique_ptr<desktop::Process> m_mailer;
    std::string m_window;
};

}  // namespace mailer
