/*
 * Starts programs with posix_spawn and follows one through a pipe on its standard output. Bytes
 * pass from m_out through m_pending into m_lines, moved by read_more, which both wait_for_line and
 * wait_for_exit call. m_status stays negative until the child has been reaped. run stands apart:
 * it captures no output and blocks until the command ends.
 */
#include "support/demo_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace desktop_test {
namespace {

// The pointers borrow the strings' own storage, so `arguments` must outlive the result. The spawn
// calls find the end of the list by the closing null.
std::vector<char*> argv_of(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::string demo_path() { return FORMS_DEMO_PATH; }

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::vector<char*> argv = argv_of(arguments);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end open, reading would never reach end of file after the
    // child had gone.
    close(pipe_fds[1]);
    m_out = pipe_fds[0];
}

ChildProcess::~ChildProcess() {
    // A reaped pid may be reused by the system, so only a child not yet waited for is signalled.
    if (m_pid > 0 && m_status < 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) close(m_out);
}

bool ChildProcess::read_more(double seconds) {
    pollfd entry{m_out, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(m_out, buffer, sizeof buffer);
    if (n <= 0) return false;
    m_pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    // Only whole lines move on: "ab\ncd" yields "ab" and leaves "cd" for the next read.
    while ((end = m_pending.find('\n')) != std::string::npos) {
        m_lines.push_back(m_pending.substr(0, end));
        m_pending.erase(0, end + 1);
    }
    return true;
}

std::string ChildProcess::wait_for_line(const std::string& prefix, double seconds) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        while (m_next < m_lines.size()) {
            // m_next also passes lines that don't match, so a later call can't find them.
            const std::string& line = m_lines[m_next++];
            if (line.rfind(prefix, 0) == 0) return line;
        }
        double left = seconds - seconds_since(start);
        if (left <= 0 || !read_more(left)) {
            if (m_next < m_lines.size()) continue;
            return {};
        }
    }
}

int ChildProcess::wait_for_exit(double seconds) {
    if (m_status >= 0) return m_status;
    auto start = std::chrono::steady_clock::now();
    while (seconds_since(start) < seconds) {
        int status = 0;
        pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            // Death by a signal gives 128 plus its number: SIGTERM, 15, gives 143.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Collects output still in the pipe, with no waiting.
            while (read_more(0.0)) {
            }
            return m_status;
        }
        // Draining the output keeps the child from blocking on a full pipe.
        if (!read_more(0.05)) usleep(10000);
    }
    return -1;
}

int ChildProcess::terminate(double seconds) {
    if (m_pid > 0 && m_status < 0) kill(m_pid, SIGTERM);
    return wait_for_exit(seconds);
}

int run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv = argv_of(arguments);
    pid_t pid = -1;
    // Unlike the constructor's posix_spawn, this searches PATH, so a bare command name works.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace desktop_test
