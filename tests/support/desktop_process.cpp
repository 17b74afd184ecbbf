// Starting programs with a chosen environment, and the small file helpers.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/desktop.h"

namespace desktop {
namespace {

// The pointers lead into the strings of items, so items must stay alive and unchanged while the
// result is in use. The null at the end marks where the array stops for posix_spawnp.
std::vector<char*> c_strings(const std::vector<std::string>& items)
{
    std::vector<char*> out;
    for (const std::string& item : items) out.push_back(const_cast<char*>(item.c_str()));
    out.push_back(nullptr);
    return out;
}

// An exit with 3 gives 3, while a program ended by SIGKILL gives -9, so a signal cannot be
// mistaken for an ordinary exit code.
int exit_code_of(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

}  // namespace

// Collects standard output to its end before waiting for the exit: a program with more output than
// the pipe holds would otherwise block in its write while this side blocks in waitpid.
CommandResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args = c_strings(argv);
    std::vector<char*> envp = c_strings(env);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The write end here must go before the read loop, or read would never report the end of the
    // output.
    close(fds[1]);
    CommandResult result;
    if (rc != 0) {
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

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::filesystem::path& log_file)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_file.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // File actions run in the order they were added, so standard output already points at the log
    // when standard error is copied from it. Both then share one file position.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args = c_strings(argv);
    std::vector<char*> envp = c_strings(env);
    int rc = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

// Asks with SIGTERM first and allows five seconds before SIGKILL, then waits again so that the
// ended program is reaped.
Process::~Process()
{
    if (Running()) {
        kill(m_pid, SIGTERM);
        if (!WaitForExit(5.0)) {
            kill(m_pid, SIGKILL);
            WaitForExit(5.0);
        }
    }
}

bool Process::Running()
{
    // Once waitpid has reaped the program its number may be given to another, so a stored status
    // settles the answer without asking again.
    if (m_status) return false;
    int status = 0;
    pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
        m_status = exit_code_of(status);
        return false;
    }
    return done == 0;
}

// The program is checked before the clock, so zero seconds still yields the code of one that has
// already ended.
std::optional<int> Process::WaitForExit(double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
}

std::filesystem::path BuildProgramFolder()
{
    const char* folder = std::getenv("PELANDRA_BIN_DIR");
    // A variable that is set but empty counts as unset, and the path built in at compile time is
    // used.
    return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : std::filesystem::path(PELANDRA_BIN_DIR);
}

std::filesystem::path ReleaseProgramFolder() { return std::filesystem::path(PELANDRA_RELEASE_BIN_DIR); }

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened gives an empty string, which RecordingBrowser::Addresses relies
    // on until the first address is recorded.
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& content)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

RecordingBrowser::RecordingBrowser(const std::filesystem::path& folder)
    : m_script(folder / "record-browser.sh"), m_record(folder / "browser-addresses.txt")
{
    // The script adds its first argument as one line to the record file. The path stands in single
    // quotes there, so it may hold spaces but no single quote.
    WriteFile(m_script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + m_record.string() + "'\n");
    std::filesystem::permissions(m_script, std::filesystem::perms::owner_all);
}

// Rereads the whole record on each pass. When time runs out it returns the lines found so far, so
// the caller has to check the size; there may also be more than count.
std::vector<std::string> RecordingBrowser::Addresses(std::size_t count, double seconds) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::string> lines;
    for (;;) {
        lines.clear();
        std::istringstream in(ReadFile(m_record));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= count || std::chrono::steady_clock::now() > deadline) return lines;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::uint32_t> ReadBitmap24(const std::filesystem::path& file, int& width, int& height)
{
    std::string bytes = ReadFile(file);
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at))) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 2))) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 3))) << 24;
    };
    std::uint32_t offset = u32(10);
    width = static_cast<int>(u32(18));
    height = static_cast<int>(u32(22));
    std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < height; ++row) {
        // Rows are stored from the bottom up: with a height of 3, row 0 is read from the third
        // stored line, at offset + 2 * stride.
        std::size_t line = offset + static_cast<std::size_t>(height - 1 - row) * stride;
        for (int x = 0; x < width; ++x) {
            std::size_t at = line + static_cast<std::size_t>(x) * 3;
            auto b = static_cast<unsigned char>(bytes.at(at));
            auto g = static_cast<unsigned char>(bytes.at(at + 1));
            auto r = static_cast<unsigned char>(bytes.at(at + 2));
            pixels.push_back(static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b);
        }
    }
    return pixels;
}

}  // namespace desktop
