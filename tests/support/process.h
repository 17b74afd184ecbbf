// Programs started by the tests: a command run to its end, and a program that
// runs beside the test with an environment of the test's choosing.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// This process's own environment, for programs that run on the display the
// test command provides.
std::vector<std::string> current_environment();

// Runs a command to its end and returns its exit code and standard output.
struct CommandResult {
    int exit_code = -1;
    std::string output;
};
CommandResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env = current_environment());

// A program run to its end, `seconds` at most (then it is killed), with its
// input from /dev/null and its two output streams kept apart.
struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};
Outcome run_to_end(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds = 20.0);

class ProcessOutput;

// A started program; it is ended on destruction when still running.
//
// Its standard output and error are read through a pipe as they come, kept
// for wait_for_line() and output(), and copied to `log_file` when one is
// given. Whatever the program starts without closing that output (the saver's
// mailer, xdg-open and the browser it runs) holds the pipe too, so the pipe's
// end tells when all of them have ended.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env = current_environment(),
            const std::filesystem::path& log_file = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t pid() const { return m_pid; }
    bool running();
    // Waits up to `seconds` for the end; the exit code (-signal when a signal
    // ended it), or nullopt while it still runs.
    std::optional<int> wait_for_exit(double seconds = 10.0);
    // Asks the program to end (SIGTERM) and waits for it, `seconds` at most.
    std::optional<int> terminate(double seconds = 5.0);

    // The next line of its output that starts with `prefix`, waited for up to
    // `seconds`; lines before it are passed over. Empty when none came.
    std::string wait_for_line(const std::string& prefix, double seconds = 10.0);
    // The next such line if it has already come, without waiting.
    std::string line_so_far(const std::string& prefix);
    // All its output so far.
    std::string output() const;
    // Waits up to `seconds` until the program and everything it started with
    // its output have ended: true once the last of them has closed the pipe.
    bool wait_for_output_end(double seconds = 10.0);

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    std::unique_ptr<ProcessOutput> m_output;
    std::size_t m_next_line = 0;
};

}  // namespace desktop
