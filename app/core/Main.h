#pragma once
// The executable's entry: parses flags and runs the windowed game, the headless runtime, the
// driver or one of the one-shot commands. Returns the process exit code.
#include <string>
#include <vector>

namespace app {

int Main(const std::vector<std::string>& args);

}  // namespace app
