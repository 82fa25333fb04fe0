#pragma once
// The game's window: an SDL window and renderer, events turned into engine input, the World
// drawn each frame and presented at the display's pace. Resizable and high-DPI aware; every
// size given to the World is in renderer output pixels. F11 toggles desktop fullscreen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Platform.h"
#include "platform/sdl/WorldRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Logger;
}

namespace platform {

struct FrontEndOptions {
    std::string title = "Velmira";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool showFps = false;  // a small frame-time text in the top-left corner
    bool hidden = false;   // no visible window (tests)
    // An SDL render driver name ("software", "opengl", ...); empty: see ChooseRenderDriver.
    std::string renderDriver;
    // Skip drawing and presenting a frame that would look exactly like the one shown.
    bool skipUnchangedFrames = true;
    // Keep large rasters in the user's cache folder so the next start-up need not rasterise
    // them again (used when renderer.rasterCacheDir is empty).
    bool diskRasterCache = true;
    // More than 0: after this many seconds without a touch, a key or a click, frames come at
    // kIdleHz until the next one, so a screen left alone animates on at a fraction of the cost.
    double idleAfterSeconds = 0;
    WorldRendererOptions renderer;
};

class SdlFrontEnd {
public:
    // Null (with an error in the log) when SDL's video or no window and renderer can be made.
    static std::unique_ptr<SdlFrontEnd> Create(const FrontEndOptions& options, engine::Logger& log);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Drains SDL's events into world.input() and keeps world.viewport at the output size.
    // Mouse and the first finger become pointer events (further fingers are ignored); Escape
    // and the back button become engine::kKeyBack. False once the window was asked to close.
    bool PumpEvents(engine::World& world);
    // Draws what changed in the world's draw list since the last frame (plus the frame-time
    // overlay when asked); a frame with no change is not drawn (see lastFrameDrawn).
    void Render(const engine::World& world);
    static constexpr double kIdleHz = 20;

    // Shows the frame; waits for vsync, or for the 60 Hz frame limiter when the display does
    // not pace presents (and on frames Render skipped; at kIdleHz when idle). With VELMIRA_PRINT_FIRST_FRAME set in the
    // environment, the first present prints "first-frame-ns <wall-clock ns>" on standard output.
    void Present();

    // Draws the world into the back buffer now, without overlay or presenting, so it can be
    // read back; the next Render draws again regardless.
    void DrawNow(const engine::World& world);
    // The back buffer as drawn so far, RGB24 at the output size; none if reading failed.
    std::optional<engine::ImageRGB24> ReadPixels() const;

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // The output size in pixels, as the World's viewport should be.
    engine::Viewport viewport() const;
    bool vsync() const { return vsyncWorks_; }
    bool lastFrameDrawn() const { return drawn_; }
    // Whether the window's pixels stay as presented (the software renderer's do), so frames
    // repaint only what changed and ReadPixels after Present returns what is on screen.
    bool keepsPixels() const { return worldRenderer_->options().keepsPixels; }
    // The next Render draws even if nothing changed.
    void Invalidate() { dirty_ = true; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    WorldRenderer& worldRenderer() { return *worldRenderer_; }
    const std::string& rendererName() const { return rendererName_; }

private:
    SdlFrontEnd(const FrontEndOptions& options, engine::Logger& log);
    void Handle(const SDL_Event& event, engine::World& world);
    engine::Vec2 WindowToPixels(float x, float y) const;
    void ReleasePointer(engine::World& world);
    void Pace(bool presented);

    FrontEndOptions options_;
    engine::Logger& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<WorldRenderer> worldRenderer_;
    std::string rendererName_;
    bool videoStarted_ = false;

    // Input.
    bool quit_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
    engine::Vec2 lastPointer_;

    // Frames.
    bool dirty_ = true;
    std::uint64_t frames_ = 0;
    bool drawn_ = false;
    bool minimized_ = false;
    bool vsyncWorks_ = false;
    int vsyncSamples_ = 0;
    int fastPresents_ = 0;
    std::uint64_t lastPresent_ = 0;  // performance counter
    std::uint64_t lastInput_ = 0;    // performance counter
    std::uint64_t nextFrame_ = 0;    // performance counter
    double drawMs_ = 0;              // cost of the last drawn frame
    double frameMsAverage_ = 16.7;   // time between Present calls, smoothed
    std::uint64_t lastPresentCall_ = 0;
    std::uint64_t lastOverlayUpdate_ = 0;
    std::string overlayText_;
};

}  // namespace platform
