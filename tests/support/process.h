// Programs started by the tests: a command run to its end, and a program that
// runs beside the test with an environment of the test's choosing.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Runs a command to its end and returns its exit code and standard output.
struct CommandResult {
    int exit_code = -1;
    std::string output;
};
CommandResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env);

// A started program; it is ended on destruction when still running.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& log_file);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t pid() const { return m_pid; }
    bool running();
    // Waits up to `seconds` for the end; the exit code (-signal when a signal
    // ended it), or nullopt while it still runs.
    std::optional<int> wait_for_exit(double seconds);

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

}  // namespace desktop
