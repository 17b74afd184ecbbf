// What the session tests need to run the real saver as a person meets it: a
// private X display of a chosen size, a program folder of its own with the
// pictures and a settings file, the program as a child process, and xdotool.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace session_test {

// An Xvfb of its own, so tests run side by side without sharing a pointer.
class PrivateDisplay {
public:
    PrivateDisplay(int width, int height);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }  // such as ":93"
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// A fresh program folder: the saver, the pictures and a settings file.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& settings);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    std::string asset(const std::string& name) const { return m_path + "/orvanesoftware/pelandra/" + name; }
    std::string settings() const;
    void write_settings(const std::string& content) const;
    // A stand-in mailer that notes each start in the file "mailer-started".
    void install_recording_mailer() const;

private:
    std::string m_path;
};

// A program run as a child process with extra environment variables.
class Program {
public:
    // The program's output goes to `output_file` when one is given.
    Program(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
            const std::string& output_file = "");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit status once the program has ended within `seconds`; nullopt if
    // it is still running. A program killed by a signal gives 128 + signal.
    std::optional<int> wait_for_exit(double seconds);
    bool running();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// Runs xdotool on the display and gives its output.
std::string xdotool(const std::string& display, const std::vector<std::string>& arguments);
// The first window of the class (or, with by_name, of the title) within
// `seconds`; 0 when none appeared.
unsigned long find_window(const std::string& display, const std::string& what, bool by_name = false,
                          double seconds = 10.0);
// The largest visible top-level window that covers at least width x height
// pixels (the saver's full-screen window) within `seconds`; 0 when none.
unsigned long find_covering_window(const std::string& display, int width, int height, double seconds = 10.0);
void sleep_ms(int milliseconds);

// The value of a key in a settings file's text ("" when absent).
std::string setting(const std::string& settings_text, const std::string& key);

}  // namespace session_test
