#pragma once
// What a child steering the stitching screen looks at: where the needle stands on the lane shown
// on the cloth (the screen's StitchingGuide reads it). Found once for a showing of the screen;
// empty when there is none (or it has gone since).
#include <string_view>

#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace game {
class StitchingGuide;
}  // namespace game

namespace play {

class SeamView {
public:
    // The needle is watched this far ahead of its tip, and steered once it strays further than
    // kStrayPx from the lane's middle: a child watching the seam, not the tip.
    static constexpr float kLookAheadPx = 25, kStrayPx = 18;
    // After a tap of the steering, at least this many frames pass before the next.
    static constexpr int kFramesBetweenTaps = 12;

    explicit SeamView(engine::World& world);
    explicit operator bool() const;

    // Where the needle's tip stands across the lane, in cloth pixels (positive: right of the
    // lane's middle), `aheadPx` further along the seam; 0 for an empty view.
    float NeedleOffLane(float aheadPx) const;
    // Half the shown lane's width, in cloth pixels; 0 for an empty view.
    float LaneHalfWidth() const;
    // The arrow that brings the needle back toward the lane's middle from `offLane` (a value of
    // NeedleOffLane): the one on the lane's side.
    static std::string_view TowardTheLane(float offLane);
    // The tap the seam calls for: "OnLeftArrowClicked", "OnRightArrowClicked", or empty to let
    // the cloth creep on.
    std::string_view SteeringTap() const;
    // The tap that pushes the needle further off the lane, toward a side.
    std::string_view StrayingTap() const;

private:
    engine::Ref<game::StitchingGuide> guide_;
};

}  // namespace play
