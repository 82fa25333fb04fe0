#include "app/play/SeamView.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/sewing/SeamLane.h"
#include "game/sewing/StitchingGuide.h"

namespace play {

SeamView::SeamView(engine::World& world) : guide_(world.FindObjectOfType<game::StitchingGuide>()) {}

SeamView::operator bool() const {
    return guide_ && guide_->ShownLane();
}

float SeamView::NeedleOffLane(float aheadPx) const {
    return guide_ ? guide_->NeedleOffLane(aheadPx) : 0;
}

float SeamView::LaneHalfWidth() const {
    const game::SeamLane* lane = guide_ ? guide_->ShownLane() : nullptr;
    return lane ? lane->halfWidth : 0;
}

std::string_view SeamView::TowardTheLane(float offLane) {
    return offLane > 0 ? "OnLeftArrowClicked" : "OnRightArrowClicked";
}

std::string_view SeamView::SteeringTap() const {
    const float off = NeedleOffLane(kLookAheadPx);
    if (std::abs(off) <= kStrayPx) return {};
    return TowardTheLane(off);
}

std::string_view SeamView::StrayingTap() const {
    // Has no dead zone, unlike SteeringTap: an offset of exactly 0 also gives a tap, the left
    // arrow.
    return NeedleOffLane(kLookAheadPx) > 0 ? "OnRightArrowClicked" : "OnLeftArrowClicked";
}

}  // namespace play
