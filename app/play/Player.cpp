#include "app/play/Player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/driver/NavigationStack.h"

namespace play {

namespace {

struct Answer {
    std::string_view dialog;   // the state on top
    std::string_view command;  // empty: it closes by itself
};

// What a careful player taps on each dialog that comes unasked.
constexpr std::array<Answer, 10> kAnswers{{
    {"GDPRConsentPopup", "click OnAgree"},
    {"RateUsPopUp", "click btnNotNow"},
    {"WatchVideoPopUp", "click OnCancelButtonClicked"},
    {"TryLaterVideoPopup", "click OnOKButtonClicked"},
    {"DailyBonusPopup", "click OnCloseButtonClicked"},
    {"DailyBonusWheel", "click CongratulationCrossButtonClicked"},
    {"GrownUpsGatePopup", "click OnCloseClicked"},
    {"PrivacyPolicy", "click OnOkButtonClicked"},
    {"GDPRConsentWithdrawalPopup", "click OnCross"},
    {"Congratulations", ""},
}};

}  // namespace

Player::Player(engine::Driver& driver, engine::World& world, std::uint64_t seed)
    : driver_(driver), world_(world), random_(seed) {}

void Player::SetThinking(double minSeconds, double maxSeconds) {
    thinkMin_ = minSeconds;
    // A maximum below the minimum is raised to it, as the distribution in Think needs ordered
    // bounds: (2, 1) becomes (2, 2).
    thinkMax_ = std::max(minSeconds, maxSeconds);
}

void Player::Think() {
    if (thinkMax_ <= 0) return;
    Wait(std::uniform_real_distribution<double>(thinkMin_, thinkMax_)(random_));
}

void Player::CheckStopped() const {
    if (stopped_ && stopped_()) throw Stopped{};
}

nlohmann::json Player::Try(std::string_view command) {
    CheckStopped();
    return driver_.Execute(command);
}

nlohmann::json Player::Do(std::string_view command, double patience) {
    const double start = Now();
    for (;;) {
        nlohmann::json answer = Try(command);
        if (answer.value("ok", false)) return answer;
        if (Now() - start >= patience) Fail(std::string(command) + ": " + answer.value("error", std::string("failed")));
        if (!AnswerDialog()) Wait(kRetrySeconds);
    }
}

void Player::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        CheckStopped();
        driver_.Frames(1);
    }
}

void Player::Wait(double seconds) {
    Frames(static_cast<int>(std::lround(seconds * 60)));
}

void Player::WaitUntil(std::string_view what, const std::function<bool()>& done, double seconds) {
    const double start = Now();
    while (!done()) {
        if (Now() - start >= seconds)
            Fail("waited " + std::to_string(static_cast<int>(seconds)) + " s for " + std::string(what));
        if (!AnswerDialog()) Frames(1);
    }
}

std::string Player::Top() const {
    const auto* nav = world_.FindService<engine::NavigationStack>();
    if (!nav) return {};
    const std::vector<std::string> names = nav->StackNames();
    return names.empty() ? std::string() : names.back();
}

nlohmann::json Player::Get(std::string_view componentDotField) {
    nlohmann::json answer = driver_.Get(componentDotField);
    // Null equals neither true nor false, so a comparison with either fails for a missing field.
    return answer.value("ok", false) ? answer["value"] : nlohmann::json();
}

double Player::Now() const {
    return world_.time().unscaledTime;
}

void Player::Fail(std::string reason) const {
    throw Stuck{Top(), step_, std::move(reason)};
}

std::string_view Player::CarefulAnswer(std::string_view dialog) {
    for (const Answer& a : kAnswers)
        if (a.dialog == dialog) return a.command;
    return {};
}

bool Player::AnswerDialog() {
    const std::string_view answer = CarefulAnswer(Top());
    // A single Try and not Do, which itself calls this while waiting; after a failed tap the
    // caller runs frames instead.
    return !answer.empty() && Try(answer).value("ok", false);
}

}  // namespace play
