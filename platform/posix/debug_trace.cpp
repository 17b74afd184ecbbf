// The developer trace. Windows hands these texts to an attached debugger and
// drops them otherwise; here they go to the standard error stream, one line
// each, but only while a debugger traces the process. A user who starts the
// saver from a terminal, or a screen-saver daemon that logs what its hacks
// print, never sees them.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/win32.h"

namespace pelandra::posix {
namespace {

// Asked anew for every text: a debugger may attach or leave at any time. The
// kernel names the tracing process in the status file; 0 when none traces.
bool debugger_attached() {
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4096];
    ssize_t length = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (length <= 0) return false;
    buffer[length] = '\0';
    const char* field = std::strstr(buffer, "\nTracerPid:");
    if (field == nullptr) return false;
    return std::strtol(field + std::strlen("\nTracerPid:"), nullptr, 10) != 0;
}

}  // namespace
}  // namespace pelandra::posix

void OutputDebugStringA(LPCSTR lpOutputString) {
    if (lpOutputString == nullptr || !pelandra::posix::debugger_attached()) return;
    const std::string_view text(lpOutputString);
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}
