#pragma once
// Runs `work` in a child process that then ends at once, without unwinding
// or clean-up, as a killed run ends, and waits for it: the id returned
// names a process that no longer runs.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

inline pid_t RunInProcessThatEnds(const std::function<void()>& work = [] {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}
