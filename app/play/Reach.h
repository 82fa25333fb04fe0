#pragma once
// Reaching a screen as a tester does, from a fresh launch: where a benchmark row and a tour
// picture start. Built on the Child's waits for the navigation state (never a fixed wait for a
// screen to come), each step fails with Stuck, naming the screen found on top, when the game is
// not where it should be.
#include <functional>
#include <vector>

#include "game/navigation/GameState.h"

namespace play {

class Child;

// Play that goes on from where the game stands (a step of a screen's play, a few taps).
using Steps = void (*)(Child& child);

// `state` on top: the consent dialog as a fresh launch shows it; the main menu once the consent
// is agreed to (a returning player's game shows it by itself); any other state pushed over the
// main menu through the game's navigation, as the driver's `push` does. No frame more than that
// takes, so a moment timed from here is the same run after run.
void Arrive(Child& child, game::GameState state);
// Runs the game until nothing on screen moves but what loops (every one-shot tween has played),
// at most kSettleSeconds: a screen's entrance is over.
void Settle(Child& child);
inline constexpr double kSettleSeconds = 5;

// A screen reached from a fresh launch and settled, then `then` played on it untimed. With
// `hoursLater`, the launch is a returning player's: the caller has played a first launch on the
// same save that many hours before (consent given there), so a daily gift can be due.
struct Reach {
    game::GameState screen;
    std::vector<Steps> then = {};
    int hoursLater = 0;
};
// The consent dialog settled (not on a returning launch, which shows the main menu by itself);
// the main menu settled; `screen` pushed over it and settled; then each of `then`, after which
// `screen` must still be the screen shown (a pop-up they opened over it may stay). Stuck,
// naming the screen found, when it is not.
void ReachSettled(Child& child, const Reach& reach);
// The same, with `before` called just before `screen` is asked for (pushed, agreed to, or the
// launch) and `after` once it is on top, before it settles: a benchmark times its arrival.
struct Arrival {
    std::function<void()> before, after;
};
void ReachSettled(Child& child, const Reach& reach, const Arrival& arrival);

}  // namespace play
