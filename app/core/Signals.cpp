#include "app/core/Signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>

namespace app {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t caught = 0;
int wakePipe[2] = {-1, -1};

extern "C" void OnQuitSignal(int signal) {
    // The write may change errno just before the interrupted code reads its own.
    const int savedErrno = errno;
    if (caught == 0) caught = signal;
    if (wakePipe[1] >= 0) {
        // A full pipe already wakes the reader; nothing more to do then.
        [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], "q", 1);
    }
    errno = savedErrno;
}

extern "C" void OnBrokenPipe(int) {}

}  // namespace

void InstallQuitSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    for (const int signal : kQuitSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted file writes carry on; waits on input watch the wake descriptor instead.
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
    struct sigaction pipe {};
    pipe.sa_handler = OnBrokenPipe;
    sigemptyset(&pipe.sa_mask);
    pipe.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &pipe, nullptr);
}

int CaughtQuitSignal() {
    return caught;
}

int QuitSignalWakeFd() {
    return wakePipe[0];
}

int EndByQuitSignal(int signal) {
    // Death by signal skips the flushing of a normal exit.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // A blocked signal would stay pending, and raise would return.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    return 128 + signal;
}

}  // namespace app
