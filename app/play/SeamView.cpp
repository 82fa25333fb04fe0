#include "app/play/SeamView.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/sewing/ClothStitchingPanel.h"
#include "game/sewing/MachineNeedle.h"
#include "scene/sewing/StitchPatterns.h"

namespace play {

SeamView::SeamView(engine::World& world)
    : panel_(world.FindObjectOfType<game::ClothStitchingPanel>()),
      needle_(world.FindObjectOfType<game::MachineNeedle>()),
      gm_(game::Singleton<game::GameManager>::Instance(world)) {}

SeamView::operator bool() const {
    return panel_ && needle_ && gm_;
}

float SeamView::NeedleOffLane(float aheadPx) const {
    if (!*this) return 0;
    const auto index = static_cast<std::size_t>(gm_->stichingThreadIndex);
    const auto* tip = needle_->node().GetComponent<engine::BoxCollider>();
    if (index >= panel_->patterns.size() || index >= scene::StitchPatterns().size() || !panel_->patterns[index] || !tip)
        return 0;
    const engine::Vec3 at = needle_->node().LocalToWorld().Point(tip->center);
    const engine::Vec3 onCloth = panel_->patterns[index]->WorldToLocal().Point(at) * (1 / engine::kWorldPerDesignPixel);
    return onCloth.x - scene::CentreXAt(scene::StitchPatterns()[index], -onCloth.y + aheadPx);
}

std::string_view SeamView::SteeringTap() const {
    const float off = NeedleOffLane(kLookAheadPx);
    if (std::abs(off) <= kStrayPx) return {};
    return off > 0 ? "OnLeftArrowClicked" : "OnRightArrowClicked";
}

std::string_view SeamView::StrayingTap() const {
    return NeedleOffLane(kLookAheadPx) > 0 ? "OnRightArrowClicked" : "OnLeftArrowClicked";
}

}  // namespace play
