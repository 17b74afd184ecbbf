// Starting a program on Linux: an argument vector, never a shell, and no wait.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pelandra::posix {

// Starts `program` with `arguments` (the program name is added as the first
// element). `search_path` looks the program up in PATH; otherwise it must be a
// path. Returns the process id, or -1 when it could not be started.
pid_t spawn_detached(const std::string& program, const std::vector<std::string>& arguments, bool search_path);

}  // namespace pelandra::posix
