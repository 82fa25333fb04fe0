#pragma once
// The running game: its services wired for the desktop (or headless), the World, and the scene.
// The executable and the end-to-end tests build the same Runtime.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Options.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace platform {
class MemoryLogger;
}

namespace app {

// Services that come from the window's backend; null ones fall back to the headless kind.
struct RuntimeBackends {
    engine::AudioBackend* audio = nullptr;     // null: silent
    engine::ScreenCapture* capture = nullptr;  // null: the world drawn offscreen
    engine::ShareSheet* share = nullptr;       // null: the desktop share sheet
    // Told, before it goes, of everything that leaves the game: each link handed to the URL
    // opener ("link <url>") and each picture handed to the share sheet ("share <file>").
    std::function<void(const std::string& what)> leaving;
};

class Runtime {
public:
    using Backends = RuntimeBackends;
    // Builds the services and the World, then the start scene (unless buildScene is false).
    Runtime(const Options& options, Backends backends = {}, bool buildScene = true);
    ~Runtime();

    engine::World& world() { return *world_; }
    platform::MemoryLogger& memoryLog();
    const std::filesystem::path& dataDir() const;
    // One frame of unscaled seconds; a --clock start time advances with it.
    void Step(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<engine::World> world_;
};

// A returning player's first launch, on the save and clock of `options`: the game headless, its
// consent agreed to, up to the main menu, then quit. Empty when it got there, else why not.
std::string PlayFirstLaunch(Options options);

}  // namespace app
