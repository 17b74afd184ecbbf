// A saver session on a private display, run from a program folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "session_support.h"

namespace session_test {

inline const char* kDefaultSettings =
    "[settings]\nscHeartAmt=3\n\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n";

class SessionTest : public ::testing::Test {
protected:
    explicit SessionTest(int width = 800, int height = 600)
        : m_width(width), m_height(height), m_display(width, height)
    {
    }

    void SetUp() override { ASSERT_TRUE(m_display.ok()) << "Xvfb did not start"; }

    // Starts the saver with the command line and waits for its window.
    void start(const std::string& command_line = "/s", std::map<std::string, std::string> environment = {})
    {
        environment["DISPLAY"] = m_display.name();
        std::vector<std::string> arguments = {m_folder.file("pelandra")};
        if (!command_line.empty()) arguments.push_back(command_line);
        m_program = std::make_unique<Program>(arguments, environment, m_folder.file("output.log"));
    }

    // The saver window, once it is on the screen and its animation runs.
    unsigned long wait_for_session()
    {
        unsigned long window = find_covering_window(display(), m_width, m_height);
        sleep_ms(300);
        return window;
    }

    // Moves the pointer to a place on the screen, as one pointer event.
    void pointer_to(int x, int y, int pause_ms = 120)
    {
        xdotool(display(), {"mousemove", std::to_string(x), std::to_string(y)});
        sleep_ms(pause_ms);
    }

    const std::string& display() const { return m_display.name(); }
    pid_t display_pid() const { return m_display.pid(); }
    // What the program printed (its developer trace and any error).
    std::string output() const
    {
        std::ifstream in(m_folder.file("output.log"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ProgramFolder& folder() { return m_folder; }
    Program& program() { return *m_program; }

    // Ends: the program's exit status within ten seconds, or -1 while it runs.
    int exit_status(double seconds = 10.0)
    {
        auto status = m_program->wait_for_exit(seconds);
        return status ? *status : -1;
    }

    int m_width;
    int m_height;

private:
    PrivateDisplay m_display;
    ProgramFolder m_folder{kDefaultSettings};
    std::unique_ptr<Program> m_program;
};

}  // namespace session_test
