#pragma once
// The game without a window: frames at a simulated 60 Hz, deterministic for a seed and a clock.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/core/LineReader.h"
#include "app/core/Options.h"

namespace engine {
class World;
}

namespace app {

// Writes a PNG of the world as the renderer would draw it; an error text when it cannot.
using ShotWriter = std::function<std::optional<std::string>(engine::World&, const std::filesystem::path&)>;

// The next command line; none at the end of input.
using NextLine = std::function<std::optional<LineReader::Line>()>;

// --drive: one JSON answer per command line, until `quit`, the end of input or an output that
// can no longer be written (a reader that went away ends the game's input). A quit signal stops
// the frames and quits the game as it stands (the caller then ends the process by it).
int RunHeadless(const Options& options, const NextLine& nextLine, std::ostream& out, const ShotWriter& shot);

}  // namespace app
