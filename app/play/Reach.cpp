#include "app/play/Reach.h"

#include "app/play/Child.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/navigation/GameNavigationController.h"
#include "scene/ScreenTable.h"

namespace play {

using game::GameState;

void Arrive(Child& child, GameState state) {
    const std::string name = game::GameStateName(state);
    child.SetStep("reach " + name);
    if (state == GameState::GDPRConsentPopup || state == GameState::MainMenu) {
        child.WaitForTop(state);
        return;
    }
    child.Do("push " + name);
    child.ExpectOnTop(state);
}

void Settle(Child& child) {
    const auto moving = [&] {
        for (const engine::Tween* tween : child.world().FindObjectsOfType<engine::Tween>())
            if (tween->style == engine::TweenStyle::Once && tween->isActiveAndEnabled()) return true;
        return false;
    };
    const double start = child.Now();
    while (moving() && child.Now() - start < kSettleSeconds) child.Frames(1);
}

namespace {

// The state of the full screen shown, under the pop-ups over it; none before the first.
std::optional<GameState> ScreenUnderPopups(Child& child) {
    const auto* nav = game::GameNavigationController::Instance(child.world());
    if (!nav) return std::nullopt;
    const std::vector<GameState>& stack = nav->navigationStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const scene::Screen* screen = scene::FindScreen(*it);
        if (!screen || !screen->isPopup) return *it;
    }
    return std::nullopt;
}

}  // namespace

void ReachSettled(Child& child, const Reach& reach) {
    ReachSettled(child, reach, Arrival{});
}

void ReachSettled(Child& child, const Reach& reach, const Arrival& arrival) {
    const auto arrive = [&](GameState state) {
        const bool mine = state == reach.screen;
        if (mine && arrival.before) arrival.before();
        Arrive(child, state);
        if (mine && arrival.after) arrival.after();
        Settle(child);
    };
    if (reach.hoursLater == 0) arrive(GameState::GDPRConsentPopup);
    if (reach.screen != GameState::GDPRConsentPopup) arrive(GameState::MainMenu);
    if (reach.screen != GameState::GDPRConsentPopup && reach.screen != GameState::MainMenu) arrive(reach.screen);
    for (const Steps step : reach.then) step(child);
    // What the steps opened over the screen may stay; the screen itself must still be there.
    const std::optional<GameState> under = ScreenUnderPopups(child);
    if (under != reach.screen)
        child.Fail("the screen is " + (under ? game::GameStateName(*under) : std::string("none")) + ", not " +
                   game::GameStateName(reach.screen));
}

}  // namespace play
