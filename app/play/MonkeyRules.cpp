#include "app/play/MonkeyRules.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/play/Touchables.h"
#include "engine/core/World.h"
#include "engine/services/PrefsStore.h"
#include "game/navigation/GameNavigationController.h"

namespace play {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text = "[";
    // The text is longer than the bracket once a name is in, so the comma is skipped for the
    // first: "[a, b]", or "[]" for none.
    for (const std::string& name : names) text += (text.size() > 1 ? ", " : "") + name;
    return text + "]";
}

nlohmann::json AsJson(const std::map<std::string, engine::PrefsStore::Value, std::less<>>& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) std::visit([&](const auto& v) { object[key] = v; }, value);
    return object;
}

}  // namespace

MonkeyRules::MonkeyRules(engine::World& world, std::function<std::vector<platform::LogLine>()> newLogLines,
                         std::filesystem::path prefsFile)
    : world_(world), newLogLines_(std::move(newLogLines)), prefsFile_(std::move(prefsFile)) {
    lastTouchable_ = world_.time().unscaledTime;
}

void MonkeyRules::AfterFrame() {
    const auto* nav = game::GameNavigationController::Instance(world_);
    if (!nav || nav->navigationStack().empty() || nav->navigationStack().back() != game::GameState::GrownUpsGatePopup)
        return;
    game::BasePanel* gate = nav->CreatedPanel(game::GameState::GrownUpsGatePopup);
    if (!gate) return;
    // Read from the gate as the child sees it: the sum asked and the digits typed.
    const nlohmann::json first = gate->GetField("first"), second = gate->GetField("second"),
                         typed = gate->GetField("typed");
    const std::string digits = typed.is_string() ? typed.get<std::string>() : std::string();
    const bool right = first.is_number_integer() && second.is_number_integer() && !digits.empty() &&
                       digits == std::to_string(first.get<int>() + second.get<int>());
    gate_ = GateSeen{world_.time().unscaledTime, right, false};
}

void MonkeyRules::Leaving(const std::string& what) {
    const double now = world_.time().unscaledTime;
    if (gate_ && gate_->right && !gate_->used && now - gate_->at <= kGateToLeaveSeconds) {
        gate_->used = true;
        ++letThrough_;
        return;
    }
    if (leftUngated_) return;
    std::string why = "no grown-ups' gate was answered before it";
    if (gate_ && now - gate_->at <= kGateToLeaveSeconds)
        why = gate_->used ? "the gate's answer had already let something out" : "the gate was not answered right";
    leftUngated_ = BrokenRule{"gate", what + " left the game: " + why};
}

void MonkeyRules::Observe() {
    if (!Touchables(world_).empty()) lastTouchable_ = world_.time().unscaledTime;
}

std::optional<BrokenRule> MonkeyRules::Check() {
    const double now = world_.time().unscaledTime;
    if (world_.quitRequested()) return BrokenRule{"alive", "the game quit by itself"};
    if (now <= lastTime_) return BrokenRule{"alive", "the game's time stands still"};
    lastTime_ = now;
    if (auto broken = CheckStack()) return broken;
    Observe();
    if (now - lastTouchable_ > kTouchableWithinSeconds)
        return BrokenRule{"touchable", "nothing to touch for " +
                                           std::to_string(static_cast<int>(now - lastTouchable_)) + " s on " +
                                           Joined(game::GameNavigationController::Instance(world_)->stack)};
    if (newLogLines_)
        for (const platform::LogLine& line : newLogLines_())
            if (line.level == engine::LogLevel::Error) return BrokenRule{"no errors", line.message};
    if (auto broken = CheckPrefs()) return broken;
    return leftUngated_;
}

std::optional<BrokenRule> MonkeyRules::CheckStack() const {
    const auto* nav = game::GameNavigationController::Instance(world_);
    if (!nav) return BrokenRule{"stack", "no navigation controller"};
    const std::vector<std::string>& stack = nav->stack;
    if (stack.empty()) return BrokenRule{"stack", "the navigation stack is empty"};
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (std::count(stack.begin(), stack.end(), stack[i]) > 1)
            return BrokenRule{"stack", stack[i] + " is twice on the stack " + Joined(stack)};
    const game::BasePanel* top = nav->CreatedPanel(nav->navigationStack().back());
    if (!top || !top->node().activeInHierarchy())
        return BrokenRule{"shown", "the panel of " + stack.back() + ", on top of " + Joined(stack) + ", is not shown"};
    // Nor may a screen stay up that the stack no longer lists.
    for (const game::BasePanel* panel : world_.FindObjectsOfType<game::BasePanel>()) {
        const std::string state = game::GameStateName(panel->state);
        if (std::find(stack.begin(), stack.end(), state) == stack.end())
            return BrokenRule{"shown", "the panel of " + state + " is shown, but the stack is " + Joined(stack)};
    }
    return std::nullopt;
}

std::optional<BrokenRule> MonkeyRules::CheckPrefs() {
    if (prefsFile_.empty()) return std::nullopt;
    const engine::PrefsStore* store = world_.services().prefs;
    struct stat info {};
    if (::stat(prefsFile_.c_str(), &info) != 0) {
        if (prefsRead_) return BrokenRule{"prefs", prefsFile_.string() + " is gone"};
        return std::nullopt;  // nothing saved yet
    }
    const FileStamp stamp{static_cast<unsigned long long>(info.st_ino), static_cast<unsigned long long>(info.st_size),
                          static_cast<long long>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
    const bool clean = store && !store->dirty();
    // Unchanged since it was read and matched, and the store has nothing new: nothing to check.
    if (prefsRead_ == stamp && (prefsMatched_ || !clean)) return std::nullopt;

    std::ifstream in(prefsFile_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto values = engine::PrefsStore::Parse(text);
    prefsRead_ = stamp;
    prefsMatched_ = false;
    if (!values) return BrokenRule{"prefs", prefsFile_.string() + " does not read back as a store"};
    if (!clean) return std::nullopt;
    const nlohmann::json onDisk = AsJson(*values), inMemory = store->ToJson();
    if (onDisk != inMemory)
        return BrokenRule{"prefs", "with everything saved, " + prefsFile_.string() + " holds " + onDisk.dump() +
                                       " but the game holds " + inMemory.dump()};
    prefsMatched_ = true;
    return std::nullopt;
}

}  // namespace play
