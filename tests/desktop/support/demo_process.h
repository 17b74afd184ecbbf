// Runs the demo program (or any program) as a child process and reads the
// lines it prints, waiting a bounded time for each one.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace desktop_test {

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // The next line that starts with `prefix` (earlier lines are kept in
    // lines()); empty when none came within `seconds` or the program ended.
    std::string wait_for_line(const std::string& prefix, double seconds = 10.0);
    // The exit status once the program has ended within `seconds`, -1 if it
    // has not (it is then killed when this object goes).
    int wait_for_exit(double seconds = 10.0);
    // Asks the program to end (SIGTERM) and waits for it, `seconds` at most.
    int terminate(double seconds = 5.0);
    const std::vector<std::string>& lines() const { return m_lines; }
    pid_t pid() const { return m_pid; }

private:
    bool read_more(double seconds);

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    int m_status = -1;
};

// Runs a command to its end and gives its exit status (xdotool, openbox).
int run(const std::vector<std::string>& arguments);

// The path of the demo program.
std::string demo_path();

}  // namespace desktop_test
