#pragma once
// A careful child's finger and eyes on the running game (game::Player is the game's own record
// of her score). It acts only through engine::Driver (the real input path: a covered button or a
// disabled tool fails as under a finger), reads what the screen shows, and waits for the game in
// game time. What cannot be done within the patience throws Stuck, naming the screen on top and
// the step under way. Both exceptions are thrown between frames, never from inside one.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/navigation/GameState.h"

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace play {

struct Stuck {
    std::string screen;  // the state on top of the navigation stack
    std::string step;
    std::string reason;

    // "stuck on SCREEN at STEP: REASON".
    std::string Line() const;
};

// The play was ended from outside (a closed window, a quit signal).
struct Stopped {};

class Child {
public:
    // How long a step waits for the game before it gives up, in game seconds.
    static constexpr double kPatienceSeconds = 30;
    // Between two tries of a command the game runs this long.
    static constexpr double kRetrySeconds = 0.1;
    // How long an answered dialog is given to go before it is answered again.
    static constexpr double kAnswerSeconds = 2;

    // `seed` drives the pauses of Think.
    Child(engine::Driver& driver, engine::World& world, std::uint64_t seed = 0);

    engine::Driver& driver() { return driver_; }
    engine::World& world() { return world_; }

    // Names the step under way, for the report of a stuck play.
    void SetStep(std::string name) { step_ = std::move(name); }
    const std::string& step() const { return step_; }
    // Checked before every frame: once it holds, the play throws Stopped.
    void SetStopped(std::function<bool()> stopped) { stopped_ = std::move(stopped); }

    // The pause a child makes before a touch, uniform between the bounds in game seconds; none
    // until set.
    void SetThinking(double minSeconds, double maxSeconds);
    void Think();

    // One try of a driver command; its answer as it came.
    nlohmann::json Try(std::string_view command);
    // A command that must succeed: tried again while the game is not ready for it (the button
    // still covered or hidden, the tool still on its way back), answering on the way any dialog
    // a careful player would close. Stuck after `patience` game seconds.
    nlohmann::json Do(std::string_view command, double patience = kPatienceSeconds);
    // Runs the game for `count` frames of 1/60 s, or for `seconds`.
    void Frames(int count);
    void Wait(double seconds);
    // Runs the game until `done` holds, answering dialogs on the way; Stuck after `seconds`.
    void WaitUntil(std::string_view what, const std::function<bool()>& done, double seconds = kPatienceSeconds);

    // The state on top of the navigation stack; none when there is none.
    std::optional<game::GameState> Top() const;
    // Stuck ("the screen on top is X, not Y") unless `state` is on top now.
    void ExpectOnTop(game::GameState state) const;
    // Runs the game until `state` is on top, answering dialogs on the way (so waiting for the
    // main menu agrees to the consent); Stuck after `seconds`. No frame when it is on top already.
    void WaitForTop(game::GameState state, double seconds = kPatienceSeconds);
    // A field read through the driver; null when the component or field is not there.
    nlohmann::json Get(std::string_view componentDotField);
    // Unscaled game seconds since the start.
    double Now() const;
    [[noreturn]] void Fail(std::string reason) const;

    // Answers the dialog on top as a careful player would (agree to the consent the game needs
    // to go on; no rating, no video, no link; close what only informs), then runs the game until
    // the dialog has gone (at most kAnswerSeconds); true when it tapped.
    bool AnswerDialog();
    // The driver command of that answer for a dialog state (its row of the screen table); empty
    // for a dialog that closes by itself or a state that is no dialog.
    static std::string_view CarefulAnswer(std::optional<game::GameState> dialog);

private:
    void CheckStopped() const;

    engine::Driver& driver_;
    engine::World& world_;
    std::string step_;
    std::mt19937_64 random_;
    double thinkMin_ = 0, thinkMax_ = 0;
    std::function<bool()> stopped_;
};

}  // namespace play
