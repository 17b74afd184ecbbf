/*
 * Turns the ending signals into a byte on a non-blocking pipe, whose read end an event loop can
 * watch. watch_end_signals makes the pipe before it installs the handler, because note_end_signal
 * writes to the shared g_pipe. The handler also starts a one-shot alarm, which ends a program that
 * does not react in time.
 */
#include "platform/posix/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace pelandra::posix {

namespace {

int g_pipe[2] = {-1, -1};

// Only what is safe in a signal handler: a write and a timer.
void note_end_signal(int) {
    const int saved = errno;
    const char byte = 1;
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

}  // namespace pelandra::posix
