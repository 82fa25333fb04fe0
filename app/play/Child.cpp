#include "app/play/Child.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "game/navigation/GameNavigationController.h"
#include "scene/ScreenTable.h"

namespace play {

std::string Stuck::Line() const {
    return "stuck on " + (screen.empty() ? std::string("no screen") : screen) + " at " + step + ": " + reason;
}

Child::Child(engine::Driver& driver, engine::World& world, std::uint64_t seed)
    : driver_(driver), world_(world), random_(seed) {}

void Child::SetThinking(double minSeconds, double maxSeconds) {
    thinkMin_ = minSeconds;
    thinkMax_ = std::max(minSeconds, maxSeconds);
}

void Child::Think() {
    if (thinkMax_ <= 0) return;
    Wait(std::uniform_real_distribution<double>(thinkMin_, thinkMax_)(random_));
}

void Child::CheckStopped() const {
    if (stopped_ && stopped_()) throw Stopped{};
}

nlohmann::json Child::Try(std::string_view command) {
    CheckStopped();
    return driver_.Execute(command);
}

nlohmann::json Child::Do(std::string_view command, double patience) {
    const double start = Now();
    for (;;) {
        nlohmann::json answer = Try(command);
        if (answer.value("ok", false)) return answer;
        if (Now() - start >= patience) Fail(std::string(command) + ": " + answer.value("error", std::string("failed")));
        if (!AnswerDialog()) Wait(kRetrySeconds);
    }
}

void Child::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        CheckStopped();
        driver_.RunFrames(1);
    }
}

void Child::Wait(double seconds) {
    Frames(static_cast<int>(std::lround(seconds * 60)));
}

void Child::WaitUntil(std::string_view what, const std::function<bool()>& done, double seconds) {
    const double start = Now();
    while (!done()) {
        if (Now() - start >= seconds)
            Fail("waited " + std::to_string(static_cast<int>(seconds)) + " s for " + std::string(what));
        if (!AnswerDialog()) Frames(1);
    }
}

std::optional<game::GameState> Child::Top() const {
    const auto* nav = game::GameNavigationController::Instance(world_);
    if (!nav || nav->navigationStack().empty()) return std::nullopt;
    return nav->navigationStack().back();
}

void Child::ExpectOnTop(game::GameState state) const {
    const std::optional<game::GameState> top = Top();
    if (top != state)
        Fail("the screen on top is " + (top ? game::GameStateName(*top) : std::string("none")) + ", not " +
             game::GameStateName(state));
}

void Child::WaitForTop(game::GameState state, double seconds) {
    WaitUntil(
        game::GameStateName(state) + " on top", [&] { return Top() == state; }, seconds);
}

nlohmann::json Child::Get(std::string_view componentDotField) {
    nlohmann::json answer = driver_.Get(componentDotField);
    return answer.value("ok", false) ? answer["value"] : nlohmann::json();
}

double Child::Now() const {
    return world_.time().unscaledTime;
}

void Child::Fail(std::string reason) const {
    const std::optional<game::GameState> top = Top();
    throw Stuck{top ? game::GameStateName(*top) : std::string(), step_, std::move(reason)};
}

std::string_view Child::CarefulAnswer(std::optional<game::GameState> dialog) {
    const scene::Screen* screen = dialog ? scene::FindScreen(*dialog) : nullptr;
    return screen ? screen->carefulAnswer : std::string_view();
}

bool Child::AnswerDialog() {
    const std::optional<game::GameState> dialog = Top();
    const std::string_view answer = CarefulAnswer(dialog);
    if (answer.empty() || !Try(answer).value("ok", false)) return false;
    // Tapped once: the dialog goes in its own time (the consent pushes the main menu a second
    // later), and a second tap meanwhile would answer it again.
    const double tapped = Now();
    while (Top() == dialog && Now() - tapped < kAnswerSeconds) Frames(1);
    return true;
}

}  // namespace play
