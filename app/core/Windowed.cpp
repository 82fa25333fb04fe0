#include "app/core/Windowed.h"

#include <iostream>

namespace app {

// Filled in with the SDL front end.
int RunWindowed(const Options& options) {
    std::cerr << "velmira: the windowed game is not built yet; try --headless\n";
    return 1;
}

ShotWriter OffscreenShotWriter() { return {}; }

}  // namespace app
