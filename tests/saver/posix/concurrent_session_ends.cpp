// The session ends in forked copies of the test, released together through a
// pipe that the test closes once all of them wait on it.
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "tests/saver/concurrent_session_ends.h"
#include "saver/mTellAFriend.h"

bool run_concurrent_session_ends(const std::string& path, int copies, int times) {
    int gate[2];
    if (pipe(gate) != 0) return false;
    std::vector<pid_t> children;
    for (int i = 0; i < copies; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            // A copy that hangs ends by the alarm and so fails.
            alarm(60);
            char byte = 0;
            // The read returns 0 once the test closes its end: all start now.
            if (read(gate[0], &byte, 1) != 0) _exit(2);
            for (int end = 0; end < times; ++end) IsMailerDue(path);
            _exit(0);
        }
        if (child > 0) children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    bool all_well = static_cast<int>(children.size()) == copies;
    for (pid_t child : children) {
        int status = 0;
        all_well = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all_well;
    }
    return all_well;
}
