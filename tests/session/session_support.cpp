#include "session_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace session_test {
namespace fs = std::filesystem;

namespace {
std::vector<char*> argv_of(std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

void sleep_ms(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

PrivateDisplay::PrivateDisplay(int width, int height)
{
    // Each server claims its number with a lock file holding its process id;
    // a number another server holds makes ours exit, and the next is tried.
    // Starting from a number picked by our own process id keeps tests that
    // start together from queueing up behind each other.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int first = 200 + static_cast<int>(getpid() % 400);
    for (int n = first; n < first + 200; ++n) {
        std::string name = ":" + std::to_string(n);
        if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            dup2(null, STDOUT_FILENO);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-dpi", "96", "-nolisten", "tcp",
                   "+extension", "MIT-SHM", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // lost the number
            std::string lock = read_file("/tmp/.X" + std::to_string(n) + "-lock");
            bool ours = std::strtol(lock.c_str(), nullptr, 10) == pid;
            // The socket appears a moment before the server takes clients;
            // a program started in that moment would find no display.
            if (ours && fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !xdotool(name, {"getdisplaygeometry"}).empty()) {
                m_pid = pid;
                m_name = name;
                return;
            }
            sleep_ms(25);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

ProgramFolder::ProgramFolder(const std::string& settings)
{
    std::string pattern = (fs::temp_directory_path() / "pelandra-session-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    m_path = pattern;
    const fs::path bin = PELANDRA_BIN_DIR;
    fs::copy_file(bin / "pelandra", fs::path(m_path) / "pelandra");
    fs::copy(bin / "orvanesoftware", fs::path(m_path) / "orvanesoftware", fs::copy_options::recursive);
    write_settings(settings);
}

ProgramFolder::~ProgramFolder()
{
    std::error_code ignored;
    if (!m_path.empty()) fs::remove_all(m_path, ignored);
}

std::string ProgramFolder::settings() const { return read_file(file("pelandra.ini")); }

void ProgramFolder::write_settings(const std::string& content) const
{
    std::ofstream(file("pelandra.ini"), std::ios::binary) << content;
}

void ProgramFolder::install_recording_mailer() const
{
    std::string mailer = file("pelandrasend");
    std::ofstream(mailer) << "#!/bin/sh\necho \"started with $# arguments\" >> '" << file("mailer-started") << "'\n";
    chmod(mailer.c_str(), 0755);
}

Program::Program(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                 const std::string& output_file)
{
    m_pid = fork();
    if (m_pid == 0) {
        if (!output_file.empty()) {
            int out = open(output_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<std::string> copy = arguments;
        std::vector<char*> argv = argv_of(copy);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

Program::~Program()
{
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> Program::wait_for_exit(double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!m_status) {
        int status = 0;
        pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        sleep_ms(20);
    }
    return m_status;
}

bool Program::running() { return !wait_for_exit(0).has_value(); }

std::string xdotool(const std::string& display, const std::vector<std::string>& arguments)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<std::string> all = {"xdotool"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv = argv_of(all);
        execvp("xdotool", argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string output;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return output;
}

unsigned long find_window(const std::string& display, const std::string& what, bool by_name, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        std::string found = xdotool(display, {"search", "--onlyvisible", by_name ? "--name" : "--class", what});
        if (!found.empty()) return std::strtoul(found.c_str(), nullptr, 10);
        sleep_ms(50);
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

unsigned long find_covering_window(const std::string& display, int width, int height, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        std::istringstream ids(xdotool(display, {"search", "--onlyvisible", "--maxdepth", "1", "--name", ""}));
        unsigned long id = 0;
        while (ids >> id) {
            std::string geometry = xdotool(display, {"getwindowgeometry", std::to_string(id)});
            std::size_t at = geometry.find("Geometry: ");
            if (at == std::string::npos) continue;
            int w = 0;
            int h = 0;
            if (std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &w, &h) == 2 && w >= width && h >= height)
                return id;
        }
        sleep_ms(50);
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

std::string setting(const std::string& settings_text, const std::string& key)
{
    std::istringstream in(settings_text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "";
}

}  // namespace session_test
