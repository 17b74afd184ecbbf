// Runs a piece of code in a child process that this process traces the way a
// debugger does, and gives back what the child wrote on its standard error
// stream. For what a program says only to an attached debugger.
#pragma once

#include <poll.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

inline std::string StandardErrorUnderTracer(const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    std::fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The parent becomes the tracer: the kernel then names it as the
        // child's TracerPid until the child ends.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
        body();
        std::fflush(stderr);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    bool open = true;
    int status = 0;
    for (;;) {
        if (open) {
            pollfd ready{fds[0], POLLIN, 0};
            if (poll(&ready, 1, 50) > 0) {
                char buffer[4096];
                ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n > 0) {
                    text.append(buffer, static_cast<std::size_t>(n));
                } else {
                    open = false;
                }
            }
        }
        pid_t changed = waitpid(child, &status, open ? WNOHANG : 0);
        if (changed != child) continue;
        if (WIFSTOPPED(status)) {
            // A traced child stops at each signal it gets; it goes on with it.
            int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
            continue;
        }
        break;
    }
    close(fds[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the traced child did not end normally";
    return text;
}
