#pragma once
// The driver in the game's window (`velmira --drive` without --headless): the same commands as
// headless, but every frame is drawn and presented at the display's pace, so scripts, benchmarks
// and a person watching see a flow play at play speed. Game time moves only with the commands,
// as it does headless; between commands the window stays live (events, redraws).
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/core/Options.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace engine {
class Driver;
class Logger;
class World;
}  // namespace engine

namespace app {

class Runtime;

class WindowedSession {
public:
    // Opens the window and starts the game in it; null, with an error in `log`, when no window
    // can be opened. `log` is the front end's and must outlive the session. Without `sound` no
    // audio device is opened (its mixing thread would blur a benchmark's CPU figures).
    static std::unique_ptr<WindowedSession> Open(const Options& options, const platform::FrontEndOptions& frontEnd,
                                                 engine::Logger& log, bool sound = true);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // Runs commands through the window's frames; its first frame is already on screen.
    engine::Driver& driver();
    engine::World& world();
    platform::SdlFrontEnd& frontEnd();

    // One frame: events, a game step of `seconds`, draw and present (paced). Does nothing once
    // the window was closed, the game asked to quit or a quit signal came.
    void Frame(double seconds);
    // Keeps the window live without moving the game on: events, and a redraw only if the
    // window lost its picture.
    void Idle();
    bool closed() const { return closed_; }

    // Called just before the game step and just after the present of every frame.
    std::function<void()> beforeFrame, afterFrame;

private:
    WindowedSession() = default;
    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool closed_ = false;
    bool sound_ = true;
};

class LineReader;

// One JSON answer per command line of `input` on `out`, until `quit`, the end of the input, an
// output that can no longer be written, the window's close or a quit signal. Exit code 1 when no window can be opened.
int RunWindowedDriver(const Options& options, LineReader& input, std::ostream& out);

}  // namespace app
