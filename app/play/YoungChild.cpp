#include "app/play/YoungChild.h"

#include <cmath>
#include <string>

#include "app/play/SeamView.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/sewing/MachineNeedle.h"

namespace play {

namespace {

std::string_view OtherArrow(std::string_view arrow) {
    return arrow == "OnLeftArrowClicked" ? "OnRightArrowClicked" : "OnLeftArrowClicked";
}

}  // namespace

YoungChild::YoungChild(engine::Driver& driver, engine::World& world, std::uint64_t seed)
    : driver_(driver), world_(world), random_(seed) {}

std::string_view YoungChild::Aim(std::string_view toward, SeamOutcome& outcome) {
    if (std::uniform_int_distribution<int>(1, kWrongOneIn)(random_) > 1) return toward;
    ++outcome.wrong;
    return OtherArrow(toward);
}

bool YoungChild::MayTouch(double now) {
    while (!recentTouches_.empty() && now - recentTouches_.front() >= 1.0) recentTouches_.pop_front();
    return static_cast<int>(recentTouches_.size()) < kMaxTapsPerSecond;
}

SeamOutcome YoungChild::Sew() {
    SeamOutcome outcome;
    const game::GameManager* gm = game::Singleton<game::GameManager>::Instance(world_);
    const SeamView seam(world_);
    if (!gm || !seam) return outcome;
    const auto now = [&] { return world_.time().unscaledTime; };
    const double start = now();
    // Her first look comes some time after the seam starts.
    double nextLook = start + std::uniform_real_distribution<double>(0, kLookSeconds)(random_);
    std::string_view held, meant;  // the arrow under her finger, and the one she meant to hold
    while (!gm->IsGameOver && now() - start < kGiveUpSeconds) {
        if (now() < nextLook) {
            driver_.RunFrames(1);
            continue;
        }
        nextLook += kLookSeconds;
        const float off = seam.NeedleOffLane(SeamView::kLookAheadPx);
        const bool stray = std::abs(off) > SeamView::kStrayPx;
        const bool far = std::abs(off) > seam.LaneHalfWidth() * kFarShare;
        const std::string_view toward = SeamView::TowardTheLane(off);
        // A held arrow stays down while the needle is still far off on the side she meant.
        if (!held.empty() && !(far && meant == toward)) {
            driver_.Release();
            held = {};
        }
        if (!held.empty() || !stray) continue;
        if (!MayTouch(now())) continue;
        const std::string_view arrow = Aim(toward, outcome);
        recentTouches_.push_back(now());
        if (far) {
            if (driver_.Press(arrow).value("ok", false)) {
                held = arrow;
                meant = toward;
                ++outcome.holds;
            }
        } else {
            driver_.Click(arrow);
            ++outcome.taps;
        }
    }
    if (!held.empty()) driver_.Release();
    outcome.seconds = now() - start;
    const auto* needle = world_.FindObjectOfType<game::MachineNeedle>();
    outcome.won = gm->IsGameOver && needle && !(needle->crack && needle->crack->activeInHierarchy());
    return outcome;
}

}  // namespace play
