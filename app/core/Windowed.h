#pragma once
// The desktop game in an SDL window, and the offscreen screenshot used by headless runs.
#include "app/core/Headless.h"
#include "app/core/Options.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace app {

int RunWindowed(const Options& options);
// The window the flags ask for, with the build's primed rasters.
platform::FrontEndOptions WindowOptions(const Options& options);
// Renders the world offscreen to a PNG; works with no display.
ShotWriter OffscreenShotWriter();

}  // namespace app
