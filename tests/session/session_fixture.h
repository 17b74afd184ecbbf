// A saver session on a private display, run from a program folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "session_support.h"
#include "support/x_client.h"

namespace session_test {

inline const char* kDefaultSettings = "[settings]\nscHeartAmt=3\n\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n";

class SessionTest : public ::testing::Test {
protected:
    explicit SessionTest(int width = 800, int height = 600,
                         desktop::WindowManager window_manager = desktop::WindowManager::none)
        : m_width(width), m_height(height), m_display(width, height, window_manager, m_work.path()) {}

    // Starts the saver with the command line; `environment` adds entries
    // such as "PELANDRA_TEST_ONLINE=1"; `launcher` is a command that runs
    // the saver in its place, such as prlimit with a limit.
    void start(const std::string& command_line = "/s", const std::vector<std::string>& environment = {},
               const std::vector<std::string>& launcher = {}) {
        std::vector<std::string> arguments = launcher;
        arguments.push_back(m_folder.file("pelandra"));
        if (!command_line.empty()) arguments.push_back(command_line);
        m_program.reset();
        m_window = 0;
        m_program = std::make_unique<desktop::Process>(arguments, m_display.environment(environment),
                                                       m_folder.file("output.log"));
    }

    // A full-screen session started with the pointer resting at the middle
    // of the screen: the saver window, once it shows, or 0.
    unsigned long start_session(const std::vector<std::string>& environment = {}) {
        pointer_to(m_width / 2, m_height / 2);
        start("/s", environment);
        return wait_for_session();
    }

    // The saver window, once it is on the screen for good and its animation
    // runs; 0 when no window shows frames within ten seconds. The saver maps
    // its window for a moment while it creates it hidden, and shows it once
    // set-up is done, drawing it whole a few times on the way; so a window
    // that goes away before its frames come is looked for again, and the
    // frames waited for are more than set-up draws.
    unsigned long wait_for_session() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            m_window = covering_window(x(), m_width, m_height);
            if (m_window != 0 && frames_shown(5)) return m_window;
            m_window = 0;
            if (!m_program->running() || std::chrono::steady_clock::now() > deadline) return 0;
            sleep_ms(10);
        }
    }

    // Waits until the saver has shown `frames` more frames on its window;
    // false when it ended first. Each frame copies the logo's rectangle in
    // the bottom-right corner to the window afresh, so the test marks the
    // corner's pixel and waits until a frame has covered the mark, `frames`
    // times over. The saver handles its input between frames: once a few
    // frames have come after an input was sent, the input has been handled,
    // and a saver that still shows frames has not ended.
    bool frames_shown(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            if (m_window == 0 || !x().wait_until_drawn_over(m_window, m_width - 1, m_height - 1)) return false;
        }
        return true;
    }

    // The visible window of exactly that title within `seconds`; 0 if none.
    unsigned long window_named(const std::string& name, double seconds = 10.0) {
        std::string id = m_display.find_window(name, seconds);
        return id.empty() ? 0 : std::stoul(id);
    }

    std::string xdo(const std::vector<std::string>& arguments) { return m_display.xdotool(arguments).output; }

    // Moves the pointer to a place on the screen, as one pointer event: while
    // a session runs, it waits until the saver has handled the move, since
    // the toolkit hands moves that it reads in one go on as one.
    void pointer_to(int left, int top) {
        xdo({"mousemove", std::to_string(left), std::to_string(top)});
        if (m_window != 0 && m_program->running()) frames_shown();
    }

    const std::string& display() const { return m_display.name(); }
    // A connection of the test's own to the private display.
    desktop::XClient& x() {
        if (!m_x) m_x = std::make_unique<desktop::XClient>(m_display.name());
        return *m_x;
    }
    const desktop::Display& screen() const { return m_display; }
    // What the program printed (its developer trace and any error).
    std::string output() const { return m_program ? m_program->output() : std::string(); }
    ProgramFolder& folder() { return m_folder; }
    desktop::Process& program() { return *m_program; }
    const std::filesystem::path& work() const { return m_work.path(); }

    // Ends: the program's exit status within ten seconds, or -1 while it runs.
    int exit_status(double seconds = 10.0) {
        auto status = m_program->wait_for_exit(seconds);
        return status ? *status : -1;
    }

    int m_width;
    int m_height;

private:
    desktop::TempFolder m_work;
    desktop::Display m_display;
    ProgramFolder m_folder{kDefaultSettings};
    std::unique_ptr<desktop::Process> m_program;
    std::unique_ptr<desktop::XClient> m_x;
    unsigned long m_window = 0;  // the saver's window while a session runs
};

}  // namespace session_test
