// Debian's xscreensaver daemon on a private X server, with the saver as its
// one display mode. The daemon refuses to run display modes for the
// administrator, so when the tests run as root it runs as "nobody", with a
// home folder of its own; otherwise it runs as the user running the tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hack_support.h"

namespace hack_test {

// A display mode the daemon started: its process and the window it was given.
struct StartedHack {
    pid_t pid = 0;
    unsigned long window = 0;
};

class Daemon {
public:
    Daemon(const desktop::Display& display, const std::filesystem::path& work, const std::string& programs_line);
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;
    ~Daemon();

    // True once the daemon answers xscreensaver-command.
    bool ready() const { return m_ready; }
    // xscreensaver-command with the words, as the daemon's user.
    desktop::CommandResult command(const std::vector<std::string>& words) const;
    // Activates the daemon and waits for the display mode it starts (the
    // first whose command line holds `program`); pid 0 when none came.
    StartedHack activate(const std::string& program);
    std::string log() const;
    // The environment and the command prefix that run a program as the
    // daemon's user.
    std::vector<std::string> environment() const;
    std::vector<std::string> as_daemon_user(const std::vector<std::string>& argv) const;
    const std::filesystem::path& home() const { return m_home; }

private:
    const desktop::Display& m_display;
    std::filesystem::path m_home;
    std::filesystem::path m_log;
    std::unique_ptr<desktop::Process> m_process;
    bool m_ready = false;
};

// xscreensaver-settings --debug as the daemon's user, its output in
// `log_file`. The tool reads config files from one fixed folder: a copy of
// Debian's, with `config_file` added, is mounted there for the tool alone.
// That takes a mount namespace, so the administrator's (running_as_root).
std::unique_ptr<desktop::Process> start_settings_tool(const Daemon& daemon, const std::filesystem::path& work,
                                                      const std::filesystem::path& config_file,
                                                      const std::filesystem::path& log_file);

// Whether the display mode ended within a second of the daemon's ending it.
// The daemon ends it through the helper that started it (its parent), which
// signals it and goes; how long the daemon takes to get there on a loaded
// machine is the daemon's, so the second counts from the first of the two
// ends (waited for up to ten seconds).
bool ended_at_once(pid_t pid);

// Whether the tests run as the administrator, and so may run programs as
// another user and mount folders in a namespace of their own.
bool running_as_root();

}  // namespace hack_test
