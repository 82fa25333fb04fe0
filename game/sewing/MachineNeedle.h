#pragma once
// The needle of the stitching screen, bobbing on its position tween over the creeping cloth. Its
// collider meets the pattern's contact nodes:
//   "SideCollision"   the game is over and lost: the needle stops, the crack and the refresh
//                     button show, the sewing sound stops and the game-over sound plays
//   "FinalCollision"  the game is over and won: the needle stops, the sewing sound stops, the
//                     sparkles play and 1 s later the dress-up screen is pushed
// The first of them decides: once the game is over (the cloth stands still, but the arrows may
// still turn it) further contacts change nothing, so a lost seam cannot turn into a win nor a
// won one crack.
#include <string_view>

#include "game/sewing/ToolStep.h"

namespace game {

class MachineNeedle final : public ToolStep {
public:
    static constexpr std::string_view kTypeName = "MachineNeedle";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnStitchingFinished", engine::Fn<&MachineNeedle::OnStitchingFinished>);
    }

    static constexpr std::string_view kSideTag = "SideCollision";
    static constexpr std::string_view kFinalTag = "FinalCollision";
    static constexpr float kFinishedDelay = 1.0f;

    engine::Ref<engine::Node> crack;
    engine::Ref<engine::Node> refreshButton;

    void OnTriggerEnter(engine::BoxCollider& other) override;

protected:
    void Describe(engine::Describer& d) override;

private:
    void OnStitchingFinished();
    void StopNeedle();
};

}  // namespace game
