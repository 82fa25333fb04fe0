#pragma once
// A child let loose on the game: taps, drags, holds and presses back at random places and moments,
// mostly on what is touchable on the screen as it stands, through the real input path, for a
// number of game minutes. In some moods she mostly makes the move the screen asks for (GoodMoves)
// and watches what it does, so her play reaches every screen of a dress, not only the first. After
// every action it checks the game's rules (MonkeyRules) and stops at the first one broken.
// Everything it does comes from its seed and what the game shows, so a seed on the same start (data
// folder, clock, game seed) replays the same actions to the same outcome.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "app/play/Child.h"
#include "app/play/MonkeyRules.h"
#include "engine/core/Math.h"

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace play {

struct MonkeyReport {
    std::optional<BrokenRule> broken;  // none: every rule held to the end
    bool stopped = false;              // ended from outside before its time
    long actions = 0;                  // done, the breaking one included
    double gameSeconds = 0;
    std::uint64_t digest = 0;             // of every action and the stack after it
    std::deque<std::string> lastActions;  // the last few, oldest first
    std::map<std::string, long> onTop;    // actions that ended with each state on top
};

class Monkey {
public:
    static constexpr std::size_t kRememberedActions = 12;

    Monkey(engine::Driver& driver, engine::World& world, MonkeyRules& rules, std::uint64_t seed);
    // Plays until `gameMinutes` of game time have passed since the start, a rule breaks, or
    // `stopped` holds.
    MonkeyReport Run(double gameMinutes, const std::function<bool()>& stopped = {});

private:
    std::string Act();
    void Frames(int count);
    void Idle(double seconds);
    std::string TapSomething();
    std::string TapAnywhere();
    std::string DragSomething();
    std::string Hold();
    std::string Flurry();
    std::string GoodMove();
    void Tap(engine::Vec2 screen, int heldFrames);
    engine::Vec2 AnyPoint();
    int Between(int lo, int hi);  // inclusive
    double Between(double lo, double hi);
    bool Chance(double p);

    engine::Driver& driver_;
    engine::World& world_;
    Child child_;
    MonkeyRules& rules_;
    std::mt19937_64 random_;
    std::function<bool()> stopped_;
    bool playingAlong_ = false;
    double moodUntil_ = 0;
};

}  // namespace play
