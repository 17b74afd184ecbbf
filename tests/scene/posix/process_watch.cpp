// The frame wait tests' processor time and watchdog on POSIX: the process's
// resource usage, and the alarm, whose signal ends the process.
#include "tests/scene/process_watch.h"

#include <sys/resource.h>
#include <unistd.h>

namespace scene_test {

double cpu_seconds() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool start_watchdog(unsigned seconds) {
    alarm(seconds);
    return true;
}

void stop_watchdog() { alarm(0); }

}  // namespace scene_test
