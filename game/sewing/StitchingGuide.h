#pragma once
// What the stitching screen shows a child about her seam while it is sewn, from where the
// needle's tip stands across the lane shown on the cloth, read kLookAheadPx down the lane (where
// the creeping cloth takes it next):
// - the hand hint: once the needle strays further than kHintFromShare of the lane's half width
//   from the middle, `hint` moves over the arrow on the lane's side (the arrow that brings it
//   back) and shows; it goes once the needle is back within kHintUntilShare. Touching the cloth
//   hides it (it is the cloth's gesture too) until the needle strays to a side afresh.
// - the warning: once the needle is further than kWarnFromShare of the half width off the
//   middle, close to a side, `warning` (a picture at the needle that wobbles) shows and
//   `needleWarningSound` plays on this node's audio source, at most once every
//   kWarnSoundGapSeconds; it goes once the needle is back within kWarnUntilShare.
// Once the game is over (a side or the end touched) both go, for good on this showing.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class BoxCollider;
}  // namespace engine

namespace game {

class SeamLane;

class StitchingGuide final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StitchingGuide";
    std::string_view TypeName() const override { return kTypeName; }

    enum class Side { None, Left, Right };

    static constexpr float kLookAheadPx = 25;
    static constexpr float kHintFromShare = 0.25f, kHintUntilShare = 0.1f;
    static constexpr float kWarnFromShare = 0.55f, kWarnUntilShare = 0.45f;
    static constexpr float kWarnSoundGapSeconds = 1.5f;

    std::vector<engine::Ref<SeamLane>> lanes;  // every lane the cloth can show; the shown one counts
    engine::Ref<engine::BoxCollider> needleTip;
    engine::Ref<engine::Node> hint;
    engine::Vec3 leftHintAt, rightHintAt;  // the hint's local position over each arrow
    engine::Ref<engine::Node> warning;
    std::shared_ptr<const engine::AudioClip> needleWarningSound;

    // The lane shown now; null before a pattern is shown.
    const SeamLane* ShownLane() const;
    // Where the needle's tip stands across the shown lane, in pixels right of its middle, read
    // `aheadPx` down the lane; 0 without a lane or a needle.
    float NeedleOffLane(float aheadPx) const;
    // The arrow the hint points at (the side of the lane the needle strayed from), and whether
    // the needle is being warned of a side.
    Side hinted() const { return hinted_; }
    bool warned() const { return warned_; }

protected:
    void LateUpdate() override;
    void Describe(engine::Describer& d) override;

private:
    void Hint(Side side);
    void Warn(bool on);

    Side hinted_ = Side::None;
    bool warned_ = false;
    bool over_ = false;
    float sinceSound_ = kWarnSoundGapSeconds;
};

}  // namespace game
