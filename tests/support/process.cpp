// Starting programs with a chosen environment.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/process.h"

#include "support/process_output.h"

// POSIX leaves this declaration to the program; current_environment walks it up to its null entry.
extern char** environ;

namespace desktop {
namespace {

std::vector<char*> c_strings(const std::vector<std::string>& items) {
    std::vector<char*> out;
    for (const std::string& item : items) out.push_back(const_cast<char*>(item.c_str()));
    out.push_back(nullptr);
    return out;
}

// Starts the program with its standard output on `out` and its standard
// error on `err` (-1: /dev/null), and with its input from /dev/null where
// `no_input`, else this process's own. -1 when it cannot be started.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool no_input, int out,
            int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (no_input) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 lose the close-on-exec flag, which is how they stay open in the
    // program while the pipe ends themselves close.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    if (err < 0) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    }
    std::vector<char*> args = c_strings(argv);
    std::vector<char*> envp = c_strings(env);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

using Clock = std::chrono::steady_clock;

// The cast is needed because a sum with a double-based duration does not convert to the clock's
// own time point by itself.
Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

std::vector<std::string> current_environment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
    return env;
}

// Has no time limit: it returns after every holder of the write end has closed it, including
// children the program leaves behind with its output, and the program itself has exited.
CommandResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = spawn(argv, env, false, fds[1], -1);
    close(fds[1]);
    CommandResult result;
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_code = exit_code_of(status);
    return result;
}

Outcome run_to_end(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds) {
    int out_pipe[2];
    int err_pipe[2];
    Outcome outcome;
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) return outcome;
    const pid_t pid = spawn(argv, env, true, out_pipe[1], err_pipe[1]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (pid < 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        return outcome;
    }
    const auto deadline = after(seconds);
    pollfd streams[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* texts[2] = {&outcome.out, &outcome.err};
    int open_streams = 2;
    // Both streams are read as they fill, because a program stuck writing to one full pipe would
    // never finish the other.
    while (open_streams > 0 && Clock::now() < deadline) {
        // Poll gives up after 100 ms so that the deadline is checked even when the program is
        // silent.
        if (poll(streams, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || (streams[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            char buffer[4096];
            const ssize_t n = read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(streams[i].fd);
                // Poll ignores a negative descriptor, so the closed stream keeps its slot and i
                // still matches its text.
                streams[i].fd = -1;
                --open_streams;
            }
        }
    }
    for (pollfd& stream : streams) {
        if (stream.fd >= 0) close(stream.fd);
    }
    // A stream still open here means the time ran out. Without the kill the waitpid below could
    // block on a program that never ends; one killed here reports -9.
    if (open_streams > 0) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exit_code = exit_code_of(status);
    return outcome;
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::filesystem::path& log_file) {
    // Both ends are closed on exec; only the copies made for the program's
    // output stay open in it, so no other program started meanwhile holds them.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    m_pid = spawn(argv, env, true, fds[1], fds[1]);
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    m_output = std::make_unique<ProcessOutput>(fds[0], log_file);
}

// terminate has already waited up to five seconds by the time running is asked, so only a program
// that outlasted SIGTERM is killed.
Process::~Process() {
    terminate(5.0);
    if (running()) {
        kill(m_pid, SIGKILL);
        wait_for_exit(5.0);
    }
}

bool Process::running() {
    if (m_status) return false;
    int status = 0;
    pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
        m_status = exit_code_of(status);
        return false;
    }
    // waitpid gives 0 while the program runs; an error gives -1, which counts as not running and
    // leaves m_status empty.
    return done == 0;
}

std::optional<int> Process::wait_for_exit(double seconds) {
    auto deadline = after(seconds);
    while (running()) {
        if (Clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status;
}

// Sends no signal to a program that has already ended and returns its stored code. An empty result
// leaves it to the caller to go further, as the destructor does with SIGKILL.
std::optional<int> Process::terminate(double seconds) {
    if (running()) kill(m_pid, SIGTERM);
    return wait_for_exit(seconds);
}

std::string Process::wait_for_line(const std::string& prefix, double seconds) {
    return m_output->next_line(prefix, m_next_line, after(seconds));
}

std::string Process::line_so_far(const std::string& prefix) {
    // With the present moment as the deadline, no time is left for waiting. It shares m_next_line
    // with wait_for_line, so both work from the same place in the output.
    return m_output->next_line(prefix, m_next_line, Clock::now());
}

std::string Process::output() const { return m_output->text(); }

bool Process::wait_for_output_end(double seconds) { return m_output->wait_for_end(after(seconds)); }

}  // namespace desktop
