#pragma once
// Starting helper programs without a shell: the program is looked up in PATH and receives its
// arguments exactly as given, so nothing in them is ever interpreted.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starts program with args (args[0] is the first argument, not the program name). The child's
// stdin and stdout are /dev/null; stderr is inherited. The child's pid, or none with the reason.
std::optional<pid_t> SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                                   std::string& error);

// Runs program to the end and returns what it printed on stdout (at most maxBytes), or none
// when it could not start or did not exit with status 0. stderr goes to /dev/null.
std::optional<std::string> RunAndCapture(const std::string& program, const std::vector<std::string>& args,
                                         std::size_t maxBytes, std::string& error);

}  // namespace platform
