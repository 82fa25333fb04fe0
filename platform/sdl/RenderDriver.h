#pragma once
// Which SDL renderer the window asks for. Without a GPU device node (/dev/dri), OpenGL runs on
// Mesa's CPU rasteriser: about 150 ms more start-up, 90 MB more memory and tens of milliseconds
// of CPU a frame. SDL's own software renderer draws our frames in a few milliseconds there, so
// it is chosen instead. An explicit choice (SDL_RENDER_DRIVER, or a name given here) wins.
// Header-only so the bare start-up benchmark makes the very same choice.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

inline bool HasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// Sets SDL's hints for the renderer to create; returns the driver asked for ("" for SDL's
// own choice). Call before creating the window.
inline std::string ChooseRenderDriver(const std::string& requested = {}) {
    std::string driver = requested;
    if (driver.empty()) {
        if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER))
            driver = hint;
        else if (!HasGpuDevice())
            driver = "software";
    }
    if (!driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    // A software window surface must not be backed by an OpenGL texture, which would load the
    // whole GL stack just to show it.
    if (driver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return driver;
}

}  // namespace platform
