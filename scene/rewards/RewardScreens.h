#pragma once
// The rewards' screens and pieces: the three pop-ups of a rewarded unlock, the daily-gift
// overview and the gift wheel (each a ScreenBuilder), the reward show the desktop plays in
// place of a video, the daily-bonus manager of the start scene and the surprise box that a
// screen puts where a child picks items.
#include <vector>

#include "engine/core/Math.h"
#include "game/rewards/CatalogueItem.h"
#include "scene/Builder.h"

namespace game {
class SurprizeBox;
}

namespace scene {

// The item to unlock with its caption, a big watch button and a cross.
engine::Node& BuildWatchVideoPopup(engine::World& world, engine::Node& parent);
// No show right now: a friendly clock and OK.
engine::Node& BuildTryLaterVideoPopup(engine::World& world, engine::Node& parent);
// "Hooray!" over the item and its caption; fades by itself.
engine::Node& BuildCongratzPopup(engine::World& world, engine::Node& parent);
// The five daily gifts in a row, a tick on each one owned, the wheel button and a cross.
engine::Node& BuildDailyBonusPopup(engine::World& world, engine::Node& parent);
// The gift wheel, with a sector for each daily gift; it slides in and spins.
engine::Node& BuildCongratulationPopUp(engine::World& world, engine::Node& parent);

// The reward show on its stage, over everything; see game/rewards/RewardShow.h.
engine::Node& BuildRewardShow(engine::World& world, engine::Node& parent);

// The start scene's daily-bonus manager with its scene values.
void BuildDailyBonus(engine::World& world);

// A surprise box at `position` under `parent` (drawn at `depth`), offering SurpriseBoxOffers.
game::SurprizeBox& SurpriseBox(engine::World& world, engine::Node& parent, engine::Vec3 position, int depth);
// The catalogue's locked items whose locks the daily bonus does not open, in catalogue order,
// one for each lock.
const std::vector<game::CatalogueItem>& SurpriseBoxOffers();

}  // namespace scene
