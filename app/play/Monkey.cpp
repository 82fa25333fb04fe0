#include "app/play/Monkey.h"

#include <cmath>
#include <cstdio>

#include "app/play/Child.h"
#include "app/play/Screens.h"
#include "app/play/SeamView.h"
#include "app/play/Touchables.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/navigation/GameNavigationController.h"

namespace play {

namespace {

// How often a long action looks whether something is touchable, in frames.
constexpr int kObserveEveryFrames = 15;

// Rounds to whole pixels. The text becomes part of the action strings that Run hashes, so a new
// format means new digests.
std::string Point(engine::Vec2 p) {
    char text[40];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// A point inside a collider as the screen shows it, away from its edges.
engine::Vec2 Inside(const engine::World& world, const engine::BoxCollider& collider, float u, float v) {
    engine::Vec2 c[4];
    collider.WorldCorners(c);
    const engine::Vec2 top = c[0] + (c[1] - c[0]) * u, bottom = c[3] + (c[2] - c[3]) * u;
    return world.viewport.WorldToScreen(top + (bottom - top) * v);
}

// FNV-1a over the bytes, carried on from one text to the next.
void Mix(std::uint64_t& digest, std::string_view text) {
    for (const char ch : text) {
        digest ^= static_cast<unsigned char>(ch);
        digest *= 0x100000001b3ull;
    }
    // Closes each text with a byte that UTF-8 never contains; otherwise "ab", "c" and "a", "bc"
    // would hash alike.
    digest ^= 0xff;
    digest *= 0x100000001b3ull;
}

}  // namespace

Monkey::Monkey(engine::Driver& driver, engine::World& world, MonkeyRules& rules, std::uint64_t seed)
    : driver_(driver), world_(world), child_(driver, world), rules_(rules), random_(seed) {}

// Needs lo <= hi, so callers rule out an empty list before they ask for an index up to size - 1.
int Monkey::Between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}
double Monkey::Between(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random_);
}
bool Monkey::Chance(double p) {
    return Between(0.0, 1.0) < p;
}

void Monkey::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (stopped_ && stopped_()) throw Stopped{};
        driver_.RunFrames(1);
        if (i % kObserveEveryFrames == kObserveEveryFrames - 1) rules_.Observe();
    }
}

void Monkey::Idle(double seconds) {
    // Counts 60 frames to the second: 1.5 s is 90 frames.
    Frames(static_cast<int>(std::lround(seconds * 60)));
}

engine::Vec2 Monkey::AnyPoint() {
    return {static_cast<float>(Between(0.0, world_.viewport.width - 1.0)),
            static_cast<float>(Between(0.0, world_.viewport.height - 1.0))};
}

void Monkey::Tap(engine::Vec2 screen, int heldFrames) {
    engine::Input& input = world_.input();
    input.PointerDown(screen);
    Frames(heldFrames);
    input.PointerUp(screen);
    // Lets the game handle the release before anything else happens.
    Frames(1);
}

std::string Monkey::TapSomething() {
    const std::vector<Touchable> touchables = Touchables(world_);
    if (touchables.empty()) return TapAnywhere();
    const Touchable& t = touchables[static_cast<std::size_t>(Between(0, static_cast<int>(touchables.size()) - 1))];
    const engine::Vec2 at =
        Inside(world_, *t.collider, static_cast<float>(Between(0.2, 0.8)), static_cast<float>(Between(0.2, 0.8)));
    // Mostly a tap; now and then a finger that rests on it.
    const int held = Chance(0.1) ? Between(30, 90) : Between(1, 4);
    const std::string name = t.collider->node().name();
    Tap(at, held);
    return "tap " + name + " at " + Point(at) + (held > 4 ? " held " + std::to_string(held) + " frames" : "");
}

std::string Monkey::TapAnywhere() {
    const engine::Vec2 at = AnyPoint();
    Tap(at, Between(1, 4));
    return "tap at " + Point(at);
}

std::string Monkey::DragSomething() {
    const std::vector<Touchable> touchables = Touchables(world_);
    if (touchables.empty()) return TapAnywhere();
    const Touchable& t = touchables[static_cast<std::size_t>(Between(0, static_cast<int>(touchables.size()) - 1))];
    const std::vector<engine::Vec2> targets = DragTargets(world_);
    const engine::Vec2 to = !targets.empty() && Chance(0.65)
                                ? targets[static_cast<std::size_t>(Between(0, static_cast<int>(targets.size()) - 1))]
                                : AnyPoint();
    const std::string name = t.collider->node().name();
    engine::Input& input = world_.input();
    input.PointerDown(t.screen);
    Frames(1);
    const int steps = Between(4, 30);
    for (int i = 1; i <= steps; ++i) {
        input.PointerMove(t.screen + (to - t.screen) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    // Held on the target a while, sometimes rubbing it as a child rubs an iron over a crease.
    const int hold = Chance(0.5) ? Between(0, 30) : Between(30, 240);
    const bool rub = Chance(0.3);
    for (int i = 0; i < hold; ++i) {
        if (rub) input.PointerMove(to + engine::Vec2{static_cast<float>(std::sin(i * 0.3) * 40), 0});
        Frames(1);
    }
    input.PointerUp(rub ? to + engine::Vec2{static_cast<float>(std::sin(hold * 0.3) * 40), 0} : to);
    Frames(1);
    return "drag " + name + " to " + Point(to) + " in " + std::to_string(steps) + " frames, held " +
           std::to_string(hold) + (rub ? " rubbing" : "");
}

std::string Monkey::Hold() {
    const std::vector<Touchable> touchables = Touchables(world_);
    const bool onSomething = !touchables.empty() && Chance(0.7);
    const engine::Vec2 at =
        onSomething ? touchables[static_cast<std::size_t>(Between(0, static_cast<int>(touchables.size()) - 1))].screen
                    : AnyPoint();
    const int frames = Between(30, 300);
    Tap(at, frames);
    return "hold at " + Point(at) + " for " + std::to_string(frames) + " frames";
}

std::string Monkey::Flurry() {
    // The impatient child: several taps in as many frames, on one thing or on several.
    const int taps = Between(2, 7);
    const bool samePlace = Chance(0.4);
    std::vector<Touchable> touchables = Touchables(world_);
    if (touchables.empty()) return TapAnywhere();
    engine::Vec2 at = touchables[static_cast<std::size_t>(Between(0, static_cast<int>(touchables.size()) - 1))].screen;
    std::string text = "flurry of " + std::to_string(taps) + ":";
    for (int i = 0; i < taps; ++i) {
        if (!samePlace && i > 0) {
            touchables = Touchables(world_);
            if (!touchables.empty())
                at = touchables[static_cast<std::size_t>(Between(0, static_cast<int>(touchables.size()) - 1))].screen;
        }
        Tap(at, 1);
        text += ' ';
        text += Point(at);
    }
    return text;
}

std::string Monkey::GoodMove() {
    const std::vector<std::string> moves = GoodMoves(child_);
    if (moves.empty()) return TapSomething();
    const std::string& move = moves[static_cast<std::size_t>(Between(0, static_cast<int>(moves.size()) - 1))];
    if (move != kSteer) {
        const nlohmann::json answer = driver_.Execute(move);
        return move + (answer.value("ok", false) ? "" : " (refused)");
    }
    // A few seconds of watching the needle and steering.
    const SeamView seam(world_);
    const int frames = Between(120, 420);
    int sinceTap = SeamView::kFramesBetweenTaps, taps = 0;
    for (int i = 0; i < frames && seam; ++i) {
        const std::string_view tap = seam.SteeringTap();
        if (sinceTap >= SeamView::kFramesBetweenTaps && !tap.empty()) {
            driver_.Click(tap);
            sinceTap = 2;
            ++taps;
            i += 1;
            continue;
        }
        Frames(1);
        ++sinceTap;
    }
    return "steer for " + std::to_string(frames) + " frames, " + std::to_string(taps) + " taps";
}

std::string Monkey::Act() {
    // Her mood changes every minute or so: playing along for a while (long enough to sew a
    // dress), or wild.
    if (world_.time().unscaledTime >= moodUntil_) {
        playingAlong_ = Chance(0.5);
        moodUntil_ = world_.time().unscaledTime + (playingAlong_ ? Between(60.0, 240.0) : Between(10.0, 60.0));
    }
    if (Chance(playingAlong_ ? 0.85 : 0.05)) {
        std::string done = GoodMove();
        // She watches what her move does.
        Frames(Between(20, 150));
        return done;
    }
    const double r = Between(0.0, 1.0);
    std::string done;
    if (r < 0.40) {
        done = TapSomething();
    } else if (r < 0.48) {
        done = TapAnywhere();
    } else if (r < 0.68) {
        done = DragSomething();
    } else if (r < 0.74) {
        done = Hold();
    } else if (r < 0.80) {
        done = Flurry();
    } else if (r < 0.84) {
        driver_.KeyBack();
        done = "back";
    } else {
        const double kind = Between(0.0, 1.0);
        const double seconds = kind < 0.7 ? Between(0.1, 1.5) : kind < 0.95 ? Between(1.5, 8.0) : Between(8.0, 45.0);
        Idle(seconds);
        char text[32];
        std::snprintf(text, sizeof text, "wait %.2f s", seconds);
        done = text;
    }
    // The next touch comes a moment later; at least a frame, so the game has moved on when it is
    // checked (a move the game refused took none).
    Frames(Between(1, 20));
    return done;
}

MonkeyReport Monkey::Run(double gameMinutes, const std::function<bool()>& stopped) {
    MonkeyReport report;
    stopped_ = stopped;
    report.digest = 0xcbf29ce484222325ull;
    // Counted from the clock at the start and tested between actions, so the last action may run
    // past it.
    const double end = world_.time().unscaledTime + gameMinutes * 60;
    try {
        while (world_.time().unscaledTime < end) {
            const std::string action = Act();
            // Reached only when Act returns: an action cut short by Stopped is neither counted nor
            // hashed.
            ++report.actions;
            report.lastActions.push_back(action);
            if (report.lastActions.size() > kRememberedActions) report.lastActions.pop_front();
            Mix(report.digest, action);
            if (const auto* nav = game::GameNavigationController::Instance(world_)) {
                // Hashing the stack as well makes two runs differ when the same action leads to
                // different screens.
                for (const std::string& state : nav->stack) Mix(report.digest, state);
                if (!nav->stack.empty()) ++report.onTop[nav->stack.back()];
            }
            // Checked after the action is recorded, so the one that broke the rule is the last in
            // lastActions.
            if (auto broken = rules_.Check()) {
                report.broken = std::move(broken);
                break;
            }
        }
    } catch (const Stopped&) {
        report.stopped = true;
    }
    // The world's clock as it stands, which includes time from before this run.
    report.gameSeconds = world_.time().unscaledTime;
    return report;
}

}  // namespace play
