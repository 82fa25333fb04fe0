#include "app/play/Reach.h"

#include "app/play/Child.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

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

void ReachSettled(Child& child, const Reach& reach) {
    Arrive(child, GameState::GDPRConsentPopup);
    Settle(child);
    if (reach.screen != GameState::GDPRConsentPopup) {
        Arrive(child, GameState::MainMenu);
        Settle(child);
    }
    if (reach.screen != GameState::GDPRConsentPopup && reach.screen != GameState::MainMenu) {
        Arrive(child, reach.screen);
        Settle(child);
    }
    for (const Steps step : reach.then) step(child);
}

}  // namespace play
