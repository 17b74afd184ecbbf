/*
 * Runs a real xscreensaver daemon for the tests, with a home folder and log inside the test's work
 * folder, and finds the hack it starts by reading that log. The constructor writes the settings
 * before it starts the daemon, then waits until the daemon answers; later requests go through
 * xscreensaver-command with the same user and environment. The settings tool is started the same
 * way, but sees a private copy of the configuration folder.
 */
#include "daemon_support.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <sstream>

namespace hack_test {
namespace fs = std::filesystem;

bool running_as_root() { return geteuid() == 0; }

Daemon::Daemon(const desktop::Display& display, const fs::path& work, const std::string& programs_line)
    : m_display(display), m_home(work / "daemon-home"), m_log(work / "daemon.log") {
    fs::create_directories(m_home);
    // The daemon's settings: its one display mode, no lock, no fades, no
    // splash, no power management, and no blanking of its own accord.
    desktop::write_file(m_home / ".xscreensaver",
                        "mode:\t\tone\n"
                        "selected:\t0\n"
                        "lock:\t\tFalse\n"
                        "fade:\t\tFalse\n"
                        "unfade:\t\tFalse\n"
                        "splash:\t\tFalse\n"
                        "timeout:\t1:00:00\n"
                        "cycle:\t\t0:00:00\n"
                        "dpmsEnabled:\tFalse\n"
                        "grabDesktopImages:\tFalse\n"
                        "programs:\t" +
                            programs_line + " \\n\n");
    // The folders on the way must let the daemon's user through.
    fs::permissions(work, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace);
    if (running_as_root()) {
        const passwd* nobody = getpwnam("nobody");
        const group* nogroup = getgrnam("nogroup");
        if (nobody != nullptr && nogroup != nullptr) {
            for (const fs::path& path : {m_home, m_home / ".xscreensaver"}) {
                [[maybe_unused]] int changed = chown(path.c_str(), nobody->pw_uid, nogroup->gr_gid);
            }
        }
    }
    // The verbose output goes to m_log, where activate() looks for the line about the started
    // hack.
    m_process = std::make_unique<desktop::Process>(as_daemon_user({"xscreensaver", "--no-splash", "--verbose"}),
                                                   environment(), m_log);
    // A started process may not answer yet, so -time is repeated for up to 20 seconds. A timeout
    // throws nothing here and only leaves m_ready false.
    m_ready = eventually([&] { return command({"-time"}).exit_code == 0; }, 20.0);
}

Daemon::~Daemon() {
    if (m_process && m_process->running()) {
        command({"-exit"});
        m_process->wait_for_exit(5.0);
    }
}

std::vector<std::string> Daemon::environment() const {
    return {"PATH=/usr/bin:/bin", "DISPLAY=" + m_display.name(), "HOME=" + m_home.string(), "LANG=C.UTF-8"};
}

// As root, {"xscreensaver-command", "-time"} gets the setpriv words in front; for another user it
// stays as it is. setpriv replaces itself with the program, so the process id remains that of the
// program.
std::vector<std::string> Daemon::as_daemon_user(const std::vector<std::string>& argv) const {
    std::vector<std::string> out;
    if (running_as_root()) out = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    out.insert(out.end(), argv.begin(), argv.end());
    return out;
}

desktop::CommandResult Daemon::command(const std::vector<std::string>& words) const {
    std::vector<std::string> argv{"xscreensaver-command"};
    argv.insert(argv.end(), words.begin(), words.end());
    return desktop::run(as_daemon_user(argv), environment());
}

std::string Daemon::log() const { return desktop::read_file(m_log); }

// Each try reads the whole log again and takes the first matching line, so an earlier start of the
// same program is found before a later one. If none appears within 20 seconds, the hack is
// returned as it was initialised.
StartedHack Daemon::activate(const std::string& program) {
    command({"-activate"});
    // xscreensaver-gfx: ...: 0: forked "<command>" in pid 1234 on window 0x400008
    const std::regex forked("forked \"([^\"]*)\" in pid ([0-9]+) on window (0x[0-9a-fA-F]+)");
    StartedHack hack;
    eventually(
        [&] {
            std::istringstream lines(log());
            for (std::string line; std::getline(lines, line);) {
                std::smatch match;
                // The program need only occur somewhere in the quoted command, so a path or
                // options around it do no harm. The sample line above gives pid 1234 and window
                // 4194312.
                if (std::regex_search(line, match, forked) && match[1].str().find(program) != std::string::npos) {
                    hack.pid = static_cast<pid_t>(std::stol(match[2].str()));
                    hack.window = std::stoul(match[3].str(), nullptr, 16);
                    return true;
                }
            }
            return false;
        },
        20.0);
    return hack;
}

std::unique_ptr<desktop::Process> start_settings_tool(const Daemon& daemon, const fs::path& work,
                                                      const fs::path& config_file, const fs::path& log_file) {
    const fs::path config = work / "config";
    fs::create_directories(config);
    // These copies do not overwrite, so a second call with the same work folder throws at the
    // first file already there.
    for (const auto& entry : fs::directory_iterator("/usr/share/xscreensaver/config"))
        fs::copy_file(entry.path(), config / entry.path().filename());
    fs::copy_file(config_file, config / config_file.filename(), fs::copy_options::overwrite_existing);
    fs::permissions(config, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // The shell takes the config path as $0 and the remaining words as "$@". Mounting needs root,
    // so it comes before the change of user, and private propagation keeps the mount from the rest
    // of the system.
    std::vector<std::string> argv{"unshare",
                                  "--mount",
                                  "--propagation",
                                  "private",
                                  "sh",
                                  "-c",
                                  "mount --bind \"$0\" /usr/share/xscreensaver/config && exec \"$@\"",
                                  config.string()};
    for (const std::string& word : daemon.as_daemon_user({"xscreensaver-settings", "--debug"})) argv.push_back(word);
    return std::make_unique<desktop::Process>(argv, daemon.environment(), log_file);
}

bool ended_at_once(pid_t pid) {
    // Read first, because an orphaned process gets another parent. Once the starter has gone, the
    // process has one second to follow.
    const pid_t starter = parent_of(pid);
    if (!eventually([&] { return !process_alive(pid) || starter == 0 || !process_alive(starter); }, 10.0)) {
        return false;
    }
    return eventually([&] { return !process_alive(pid); }, 1.0);
}

}  // namespace hack_test
