// Processes that ask the program object whether another copy of the program
// runs, for the previous-instance tests.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/forms/app.h"

namespace instance_probe {

// A process that asks, with DISPLAY set to `display` (left as it is where
// null), and then holds the program's name until it is killed.
class Holder {
public:
    explicit Holder(const char* display) {
        if (pipe(m_ready) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            if (display != nullptr) setenv("DISPLAY", display, 1);
            char c = App.PrevInstance() ? 'y' : 'n';
            [[maybe_unused]] auto n = write(m_ready[1], &c, 1);
            pause();
            _exit(0);
        }
        char answer = 0;
        if (m_pid > 0 && read(m_ready[0], &answer, 1) == 1) m_answer = answer;
    }
    ~Holder() {
        end();
        close(m_ready[0]);
        close(m_ready[1]);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    // Whether the holder asked and holds the name now.
    bool holding() const { return m_answer != 0; }
    // Whether it found another copy when it asked.
    bool found_another() const { return m_answer == 'y'; }
    // Kills it and waits for it to be gone.
    void end() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    int m_ready[2] = {-1, -1};
    pid_t m_pid = -1;
    char m_answer = 0;
};

// Whether a new process, with DISPLAY set to `display` (left as it is where
// null), finds another copy running.
inline bool another_copy_running(const char* display = nullptr) {
    pid_t child = fork();
    if (child == 0) {
        if (display != nullptr) setenv("DISPLAY", display, 1);
        _exit(App.PrevInstance() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

}  // namespace instance_probe
