#include "platform/desktop/Subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

// The result borrows the strings' memory, so program and args must stay alive and unchanged until
// the spawn call returns. The program name goes first and a null pointer ends the array, as exec
// requires; hence the two extra slots.
std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Ties the action list to a scope so that each return path destroys it; copying is disabled
// because two owners would destroy the same list.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

bool HasNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

}  // namespace

std::optional<pid_t> SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                                   std::string& error) {
    // Arguments are passed as C strings, so one with a NUL inside would reach the child cut short.
    for (const std::string& arg : args) {
        if (HasNul(arg)) {
            error = "argument holds a NUL byte";
            return std::nullopt;
        }
    }
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = ArgumentVector(program, args);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    // The spawn call returns the error number itself, so the message is built from result and not
    // from errno.
    if (result != 0) {
        error = "cannot start " + program + ": " + std::strerror(result);
        return std::nullopt;
    }
    // The child is not waited for here; collecting its exit status is left to the holder of the
    // pid.
    return pid;
}

std::optional<std::string> RunAndCapture(const std::string& program, const std::vector<std::string>& args,
                                         std::size_t maxBytes, std::string& error) {
    int pipeFds[2];
    // Close-on-exec keeps the pipe ends out of other programs started meanwhile; one holding the
    // write end would delay end of file for the reader.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate on stdout does not inherit close-on-exec, so it survives into the program.
    posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = ArgumentVector(program, args);
    pid_t pid = 0;
    // The parent's write end is closed right after this, whether or not the start worked: while it
    // stayed open, read would never see end of file.
    const int result = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    ::close(pipeFds[1]);
    if (result != 0) {
        ::close(pipeFds[0]);
        error = "cannot start " + program + ": " + std::strerror(result);
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Cannot underflow, since the loop ends once output reaches maxBytes. With a limit of
        // 5000, a first read of 4096 bytes leaves room for 904.
        const std::size_t room = maxBytes - output.size();
        output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
        if (output.size() >= maxBytes) break;
    }
    ::close(pipeFds[0]);  // a child still writing gets EPIPE instead of blocking us

    int status = 0;
    // Waiting also reaps the child, so no zombie remains; a wait interrupted by a signal is simply
    // repeated.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::string("cannot wait for ") + program + ": " + std::strerror(errno);
            return std::nullopt;
        }
    }
    // The exit code is meaningful only after a normal exit, so WIFEXITED is tested first; death by
    // a signal counts as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = program + " did not succeed";
        return std::nullopt;
    }
    return output;
}

}  // namespace platform
