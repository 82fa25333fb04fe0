#pragma once
// The game without a window: frames at a simulated 60 Hz, deterministic for a seed and a clock.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/core/Options.h"

namespace engine {
class World;
}

namespace app {

// Writes a PNG of the world as the renderer would draw it; an error text when it cannot.
using ShotWriter = std::function<std::optional<std::string>(engine::World&, const std::filesystem::path&)>;

// --drive: one JSON answer per command line of `in`, until `quit` or the end of input.
int RunHeadless(const Options& options, std::istream& in, std::ostream& out, const ShotWriter& shot);

}  // namespace app
