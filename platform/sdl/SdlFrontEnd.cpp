#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "platform/sdl/RasterDiskCache.h"
#include "platform/sdl/RenderDriver.h"

namespace platform {
namespace {

constexpr double kLimiterHz = 60.0;
// Presents that return sooner than this after the previous one did not wait for the display.
constexpr double kFastPresentMs = 4.0;
constexpr int kVsyncProbeFrames = 30;
constexpr int kPrefetchFrames = 30;

double Seconds(std::uint64_t ticks) {
    return double(ticks) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlFrontEnd::SdlFrontEnd(const FrontEndOptions& options, engine::Logger& log) : options_(options), log_(log) {}

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const FrontEndOptions& options, engine::Logger& log) {
    std::unique_ptr<SdlFrontEnd> self(new SdlFrontEnd(options, log));
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Alt-tabbing away from a fullscreen game should not minimise it under the child's hands.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.Error(std::string("Could not start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    self->videoStarted_ = true;

    const std::string driver = ChooseRenderDriver(options.renderDriver);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!self->window_) {
        log.Error(std::string("Could not open the game window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(self->window_, 320, 180);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!self->renderer_ && driver != "software") {
        log.Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!self->renderer_) {
        log.Error(std::string("Could not create a renderer for the game window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(self->renderer_, &info) == 0) {
        self->rendererName_ = info.name ? info.name : "";
        // SDL's software renderer accepts the vsync flag but never waits for the display.
        self->vsyncWorks_ =
            options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    WorldRendererOptions rendererOptions = options.renderer;
    // The software renderer draws into the window's own pixels, which stay between frames.
    rendererOptions.keepsPixels = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (options.diskRasterCache && rendererOptions.rasterCacheDir.empty())
        rendererOptions.rasterCacheDir = RasterDiskCache::DefaultFolder();
    self->worldRenderer_ = std::make_unique<WorldRenderer>(self->renderer_, log, rendererOptions);

    const engine::Viewport pixels = self->viewport();
    log.Log("Window " + std::to_string(int(pixels.width)) + "x" + std::to_string(int(pixels.height)) +
            " pixels, renderer " + self->rendererName_ + (self->vsyncWorks_ ? ", vsync" : ", 60 Hz limiter"));
    return self;
}

// Undoes Create in reverse: textures, renderer, window, then video. The handles are tested because
// Create may have stopped at any step. Only the video subsystem is quit, so others, such as audio,
// keep running.
SdlFrontEnd::~SdlFrontEnd() {
    worldRenderer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Viewport SdlFrontEnd::viewport() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    engine::Viewport v;
    v.width = static_cast<float>(std::max(w, 1));
    v.height = static_cast<float>(std::max(h, 1));
    return v;
}

bool SdlFrontEnd::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlFrontEnd::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log_.Warning(std::string("Could not switch fullscreen: ") + SDL_GetError());
    // Set even if the switch failed; that costs no more than one extra redraw.
    dirty_ = true;
}

engine::Vec2 SdlFrontEnd::WindowToPixels(float x, float y) const {
    // Mouse events come in window points; on high-DPI screens the renderer has more pixels.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const engine::Viewport pixels = viewport();
    // For example, a window 1280 points wide with 2560 output pixels gives a factor of 2, so x =
    // 100 becomes 200. A window size of 0 leaves the position unscaled instead of dividing by it.
    const float sx = windowW > 0 ? pixels.width / windowW : 1.0f;
    const float sy = windowH > 0 ? pixels.height / windowH : 1.0f;
    return {x * sx, y * sy};
}

// Ends a held press at its last known position, since losing focus brings no position of its own.
// With both flags cleared, a real release arriving later is ignored, so the World gets one
// PointerUp per press.
void SdlFrontEnd::ReleasePointer(engine::World& world) {
    if (!mouseDown_ && !fingerDown_) return;
    world.input().PointerUp(lastPointer_);
    mouseDown_ = fingerDown_ = false;
}

bool SdlFrontEnd::PumpEvents(engine::World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, world);
    // Read after the queue is drained, so a resize in this batch reaches the World before it is
    // next drawn.
    const engine::Viewport pixels = viewport();
    world.viewport.width = pixels.width;
    world.viewport.height = pixels.height;
    return !quit_;
}

void SdlFrontEnd::Handle(const SDL_Event& event, engine::World& world) {
    engine::Input& input = world.input();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            lastInput_ = SDL_GetPerformanceCounter();
            break;
        default:
            break;
    }
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    dirty_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    dirty_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press whose release went to another window must not stay held.
                    ReleasePointer(world);
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            dirty_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            worldRenderer_->DropTextures();
            dirty_ = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input.KeyDown(engine::kKeyBack);
            else if (event.key.keysym.scancode == SDL_SCANCODE_F11)
                SetFullscreen(!fullscreen());
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events below serve them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_ || fingerDown_) break;
            mouseDown_ = true;
            lastPointer_ = WindowToPixels(float(event.button.x), float(event.button.y));
            input.PointerDown(lastPointer_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            lastPointer_ = WindowToPixels(float(event.motion.x), float(event.motion.y));
            input.PointerMove(lastPointer_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) break;
            mouseDown_ = false;
            lastPointer_ = WindowToPixels(float(event.button.x), float(event.button.y));
            input.PointerUp(lastPointer_);
            break;
        case SDL_FINGERDOWN: {
            if (mouseDown_ || fingerDown_) break;  // only the first finger drives, as on a phone
            const engine::Viewport pixels = viewport();
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            lastPointer_ = {event.tfinger.x * pixels.width, event.tfinger.y * pixels.height};
            input.PointerDown(lastPointer_);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            const engine::Viewport pixels = viewport();
            lastPointer_ = {event.tfinger.x * pixels.width, event.tfinger.y * pixels.height};
            if (event.type == SDL_FINGERMOTION) {
                input.PointerMove(lastPointer_);
            } else {
                fingerDown_ = false;
                input.PointerUp(lastPointer_);
            }
            break;
        }
        default:
            break;
    }
}

void SdlFrontEnd::Render(const engine::World& world) {
    drawn_ = false;
    if (minimized_) return;
    const engine::Viewport pixels = viewport();

    if (options_.showFps) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (overlayText_.empty() || Seconds(now - lastOverlayUpdate_) >= 0.5) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  draw %.1f ms", frameMsAverage_,
                          frameMsAverage_ > 0 ? 1000.0 / frameMsAverage_ : 0.0, drawMs_);
            overlayText_ = text;
            lastOverlayUpdate_ = now;
            const int size = std::max(12, static_cast<int>(pixels.height / 45));
            worldRenderer_->SetOverlay(
                {overlayText_, size * 0.5f, size * 0.4f, size, {1, 1, 1, 1}, {0.2f, 0.1f, 0.25f, 1}});
        }
    }
    if (dirty_ || !options_.skipUnchangedFrames) worldRenderer_->Invalidate();

    const std::uint64_t start = SDL_GetPerformanceCounter();
    // A frame that looks exactly like the one on screen is neither drawn nor presented, so an
    // idle screen costs next to nothing.
    drawn_ = worldRenderer_->Draw(world.CollectDrawList(), pixels);
    if (drawn_) drawMs_ = Seconds(SDL_GetPerformanceCounter() - start) * 1000.0;
    // Now and then, what the screen may show soon is made ahead while it plays.
    if (++frames_ % kPrefetchFrames == 0) worldRenderer_->PrefetchFrom(world, pixels);
    dirty_ = false;
}

void SdlFrontEnd::DrawNow(const engine::World& world) {
    // Kept aside and put back after drawing, so the picture is free of the frame-time text but
    // later frames still have it.
    ScreenText overlay = worldRenderer_->overlay();
    worldRenderer_->SetOverlay({});
    worldRenderer_->Invalidate();
    worldRenderer_->Draw(world, viewport());
    worldRenderer_->SetOverlay(std::move(overlay));
    // The back buffer now holds a picture without the overlay, so the next Render must not take it
    // for an unchanged frame.
    dirty_ = true;
}

std::optional<engine::ImageRGB24> SdlFrontEnd::ReadPixels() const {
    const engine::Viewport pixels = viewport();
    engine::ImageRGB24 image;
    image.width = static_cast<int>(pixels.width);
    image.height = static_cast<int>(pixels.height);
    // Three bytes a pixel with no padding between rows, matching the pitch of width * 3 passed
    // below: 1280 x 720 needs 2,764,800 bytes. The cast comes first so the product is computed in
    // size_t, not int.
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), image.width * 3) != 0) {
        log_.Warning(std::string("Could not read the drawn frame: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

void SdlFrontEnd::Present() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresentCall_ != 0) frameMsAverage_ += (Seconds(now - lastPresentCall_) * 1000.0 - frameMsAverage_) * 0.1;
    lastPresentCall_ = now;

    if (drawn_) {
        SDL_RenderPresent(renderer_);
        const std::uint64_t after = SDL_GetPerformanceCounter();
        if (lastPresent_ == 0 && std::getenv("VELMIRA_PRINT_FIRST_FRAME")) {
            // For bench/startup.sh: the wall-clock time of the first frame on screen.
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("first-frame-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
        }
        // Some drivers claim vsync and return at once (virtual displays, some compositors);
        // without a check such a screen would spin a core at hundreds of frames a second.
        if (vsyncWorks_ && lastPresent_ != 0 && vsyncSamples_ < kVsyncProbeFrames) {
            ++vsyncSamples_;
            if (Seconds(after - lastPresent_) * 1000.0 < kFastPresentMs) ++fastPresents_;
            if (vsyncSamples_ == kVsyncProbeFrames && fastPresents_ > kVsyncProbeFrames / 2) {
                vsyncWorks_ = false;
                log_.Log("The display does not pace frames; limiting to 60 frames a second");
            }
        }
        lastPresent_ = after;
    }
    Pace(drawn_);
    drawn_ = false;
}

void SdlFrontEnd::Pace(bool presented) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastInput_ == 0) lastInput_ = now;
    const bool idle = options_.idleAfterSeconds > 0 && Seconds(now - lastInput_) > options_.idleAfterSeconds;
    const std::uint64_t period = static_cast<std::uint64_t>(double(frequency) / (idle ? kIdleHz : kLimiterHz));
    if (presented && vsyncWorks_ && !idle) {
        nextFrame_ = now + period;
        return;
    }
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // first frame, or far behind
    if (nextFrame_ > now) {
        SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    nextFrame_ += period;
}

}  // namespace platform
