#include "app/core/WindowedDriver.h"

#include <iostream>
#include <optional>
#include <string>

#include "app/core/DeferredAudio.h"
#include "app/core/LineReader.h"
#include "app/core/PngFile.h"
#include "app/core/Runtime.h"
#include "app/core/Signals.h"
#include "app/core/Windowed.h"
#include "engine/driver/Driver.h"
#include "engine/services/Log.h"
#include "platform/desktop/DesktopShareSheet.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/null/MemoryLogger.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlScreenCapture.h"
#include "platform/sdl/SdlShareSheet.h"

namespace app {

struct WindowedSession::Parts {
    std::unique_ptr<platform::SdlFrontEnd> frontEnd;
    // The sound device opens after the first frame is on screen, as in the windowed game.
    DeferredAudio audio;
    std::unique_ptr<platform::SdlAudio> device;
    std::unique_ptr<platform::SdlScreenCapture> capture;
    std::unique_ptr<platform::DesktopShareSheet> desktopShare;
    std::unique_ptr<platform::SdlShareSheet> share;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<engine::Driver> driver;
    engine::Logger* log = nullptr;
};

std::unique_ptr<WindowedSession> WindowedSession::Open(const Options& options,
                                                       const platform::FrontEndOptions& frontEnd, engine::Logger& log,
                                                       bool sound) {
    std::unique_ptr<WindowedSession> self(new WindowedSession);
    self->sound_ = sound;
    self->parts_ = std::make_unique<Parts>();
    Parts& p = *self->parts_;
    p.log = &log;
    p.frontEnd = platform::SdlFrontEnd::Create(frontEnd, log);
    if (!p.frontEnd) return nullptr;
    p.capture = std::make_unique<platform::SdlScreenCapture>(*p.frontEnd);
    // As Runtime does for a robot: the way to the file manager the same on every machine.
    p.desktopShare = PlaysByItself(options) ? std::make_unique<platform::DesktopShareSheet>(&log, [] { return true; })
                                            : std::make_unique<platform::DesktopShareSheet>(&log);
    p.share = std::make_unique<platform::SdlShareSheet>(*p.desktopShare, log);
    p.runtime = std::make_unique<Runtime>(options, Runtime::Backends{&p.audio, p.capture.get(), p.share.get(), {}});
    engine::World& world = p.runtime->world();
    p.capture->Attach(&world);
    world.viewport = p.frontEnd->viewport();

    WindowedSession* session = self.get();
    engine::Driver::Hooks hooks;
    hooks.step = [session](double seconds) { session->Frame(seconds); };
    hooks.takeLog = [session] {
        nlohmann::json lines = nlohmann::json::array();
        for (auto& line : session->parts_->runtime->memoryLog().TakeNew())
            lines.push_back({{"level", engine::LogLevelName(line.level)}, {"message", line.message}});
        return lines;
    };
    hooks.shot = [session](const std::filesystem::path& file) {
        platform::SdlFrontEnd& window = *session->parts_->frontEnd;
        // The last frame was presented; a window that keeps its pixels still holds it.
        if (!window.keepsPixels()) window.DrawNow(session->world());
        return WritePngFile(window.ReadPixels(), file);
    };
    p.driver = std::make_unique<engine::Driver>(world, hooks);
    return self;
}

WindowedSession::~WindowedSession() {
    if (!parts_ || !parts_->runtime) return;
    // Leaves as a closed game does, unless the driver's `quit` already did.
    if (!parts_->driver->quit()) parts_->runtime->world().Quit();
    // The game goes before the devices it plays on and draws to.
    parts_->driver.reset();
    parts_->runtime.reset();
}

engine::Driver& WindowedSession::driver() {
    return *parts_->driver;
}
engine::World& WindowedSession::world() {
    return parts_->runtime->world();
}
platform::SdlFrontEnd& WindowedSession::frontEnd() {
    return *parts_->frontEnd;
}

void WindowedSession::Frame(double seconds) {
    if (closed_) return;
    Parts& p = *parts_;
    engine::World& world = p.runtime->world();
    if (CaughtQuitSignal() || !p.frontEnd->PumpEvents(world)) {
        closed_ = true;
        return;
    }
    if (beforeFrame) beforeFrame();
    p.runtime->Step(seconds);
    if (world.quitRequested()) {
        closed_ = true;
        return;
    }
    p.frontEnd->Render(world);
    p.frontEnd->Present();
    if (afterFrame) afterFrame();
    if (sound_ && !p.audio.attached()) {
        p.device = platform::SdlAudio::Open(*p.log);
        p.audio.Attach(p.device.get());
    }
}

void WindowedSession::Idle() {
    if (closed_) return;
    Parts& p = *parts_;
    if (CaughtQuitSignal() || !p.frontEnd->PumpEvents(p.runtime->world())) {
        closed_ = true;
        return;
    }
    p.frontEnd->Render(p.runtime->world());  // draws nothing unless the window lost its picture
    p.frontEnd->Present();                   // paces the wait
}

int RunWindowedDriver(const Options& options, LineReader& input, std::ostream& out) {
    platform::StderrLogger log(options.quiet);
    auto session = WindowedSession::Open(options, WindowOptions(options), log);
    if (!session) {
        std::cerr << "velmira: no window could be opened; `velmira --headless --drive` runs without one\n";
        return 1;
    }
    engine::Driver& driver = session->driver();
    // The first frame is on screen before the first command, as for a child's first touch.
    driver.Frames(1);
    while (!session->closed()) {
        // Without a command waiting, the window stays live and the game stands still.
        const std::optional<LineReader::Line> line = input.Next(0);
        if (!line) {
            if (input.ended()) break;
            session->Idle();
            continue;
        }
        if (!line->tooLong && line->text.find_first_not_of(" \t\r") == std::string::npos) continue;
        const nlohmann::json answer =
            line->tooLong ? engine::Driver::Error(LineReader::TooLongError()) : driver.Execute(line->text);
        // A command cut short by a quit signal or the window's close gets no answer.
        if (session->closed() && !driver.quit()) break;
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
        if (driver.quit() || !out) break;  // quit, or nobody reads the answers any more
    }
    return 0;
}

}  // namespace app
