#include "platform/posix/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace pelandra::posix {

namespace {

int g_pipe[2] = {-1, -1};

// Only what is safe in a signal handler: a write and a timer.
// The byte written is the signal's number, which names it to the reader.
void note_end_signal(int signal_number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal_number);
    [[maybe_unused]] ssize_t written = write(g_pipe[1], &byte, 1);
    itimerval last_chance{};
    last_chance.it_value.tv_usec = 400000;
    setitimer(ITIMER_REAL, &last_chance, nullptr);
    errno = saved;
}

}  // namespace

int watch_end_signals() {
    if (g_pipe[0] >= 0) return g_pipe[0];
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = note_end_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal_number, &action, nullptr);
        sigaddset(&ending, signal_number);
    }
    // The alarm keeps its default action, which ends the program.
    struct sigaction alarm_default {};
    alarm_default.sa_handler = SIG_DFL;
    sigemptyset(&alarm_default.sa_mask);
    sigaction(SIGALRM, &alarm_default, nullptr);
    sigaddset(&ending, SIGALRM);
    // A signal mask survives exec, so signals blocked by the parent would otherwise stay pending
    // and never reach the handler.
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);
    return g_pipe[0];
}

int end_signal_received() {
    unsigned char byte = 0;
    if (g_pipe[0] < 0 || read(g_pipe[0], &byte, 1) != 1) return 0;
    return byte;
}

void end_by_signal(int signal_number) {
    std::fflush(nullptr);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
    // Not reached: the default action of each of the three ends the program.
    std::_Exit(128 + signal_number);
}

}  // namespace pelandra::posix
