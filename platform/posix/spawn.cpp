#include "platform/posix/spawn.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pelandra::posix {

namespace {
// Children are never waited for, but their exit status must not pile up:
// each start collects those that have already ended.
void collect_ended_children() {
    int status = 0;
    while (waitpid(-1, &status, WNOHANG) > 0) {}
}
}  // namespace

pid_t spawn_detached(const std::string& program, const std::vector<std::string>& arguments, bool search_path) {
    collect_ended_children();
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(program);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    int rc = search_path ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                         : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    return rc == 0 ? pid : -1;
}

}  // namespace pelandra::posix
