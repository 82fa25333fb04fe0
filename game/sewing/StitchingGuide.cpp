#include "game/sewing/StitchingGuide.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/sewing/SeamLane.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node && node->activeSelf() != shown) node->SetActive(shown);
}

}  // namespace

const SeamLane* StitchingGuide::ShownLane() const {
    for (const engine::Ref<SeamLane>& lane : lanes)
        if (lane && lane->node().activeInHierarchy()) return lane.get();
    return nullptr;
}

float StitchingGuide::NeedleOffLane(float aheadPx) const {
    const SeamLane* lane = ShownLane();
    const engine::BoxCollider* tip = needleTip.get();
    if (!lane || !tip) return 0;
    return lane->Across(tip->node().LocalToWorld().Point(tip->center), aheadPx);
}

void StitchingGuide::LateUpdate() {
    if (over_) return;
    const GameManager* gm = Singleton<GameManager>::Instance(world());
    if (gm && gm->IsGameOver) {
        over_ = true;
        Hint(Side::None);
        Warn(false);
        return;
    }
    sinceSound_ += world().time().deltaTime;
    const SeamLane* lane = ShownLane();
    if (!lane || lane->halfWidth <= 0) return;
    const float off = NeedleOffLane(kLookAheadPx);
    const float share = std::abs(off) / lane->halfWidth;
    // The arrow on the lane's side: the lane lies left of a needle that strayed right.
    const Side toward = off > 0 ? Side::Left : Side::Right;
    if (share > kHintFromShare)
        Hint(toward);
    else if (share < kHintUntilShare)
        Hint(Side::None);
    if (share > kWarnFromShare)
        Warn(true);
    else if (share < kWarnUntilShare)
        Warn(false);
}

void StitchingGuide::Hint(Side side) {
    if (side == hinted_) return;
    hinted_ = side;
    if (hint && side != Side::None) hint->localPosition = side == Side::Left ? leftHintAt : rightHintAt;
    SetShown(hint, side != Side::None);
}

void StitchingGuide::Warn(bool on) {
    if (on == warned_) return;
    warned_ = on;
    SetShown(warning, on);
    if (!on || sinceSound_ < kWarnSoundGapSeconds) return;
    sinceSound_ = 0;
    if (auto* voice = GetComponent<engine::AudioSource>(); voice && needleWarningSound)
        voice->PlayOneShot(needleWarningSound);
}

void StitchingGuide::Describe(engine::Describer& d) {
    d.Field("lanes", lanes);
    d.Field("needleTip", needleTip);
    d.Field("hint", hint);
    d.Field("warning", warning);
    d.fields().emplace("hinted", [this] {
        return nlohmann::json(hinted_ == Side::Left ? "left" : hinted_ == Side::Right ? "right" : "");
    });
    d.fields().emplace("warned", [this] { return nlohmann::json(warned_); });
}

}  // namespace game
