#pragma once
// The cloth piece of the set-up (see MachinePiece): touchable once the machine is placed. On the
// machine it shows the cloth under the presser foot, glides to the bed and turns the target's
// collider into a 200 x 200 square around the spool pin for the thread; 1 s later it hands over
// to the thread.
#include <memory>
#include <string_view>

#include "engine/services/Resources.h"
#include "game/sewing/MachinePiece.h"

namespace game {

class MachineCloth final : public MachinePiece {
public:
    static constexpr std::string_view kTypeName = "MachineCloth";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&MachineCloth::TurnGestureOn>);
        d.Method("OnMachinePosFinished", engine::Fn<&MachineCloth::OnMachinePosFinished>);
    }

    static constexpr float kHandOverDelay = kMoveToTargetSeconds;
    static constexpr engine::Vec3 kOffset = {-0.1f, -0.22f, 0};   // from the target, world units
    static constexpr engine::Vec3 kColliderSize = {200, 200, 0};  // design pixels

    std::shared_ptr<const engine::Texture> clotheOnScreen;
    engine::Ref<engine::BoxCollider> thread;      // the thread piece's, enabled at the hand-over
    engine::Ref<engine::TweenScale> threadScale;  // the thread piece's pulse
    engine::Ref<engine::Node> threadGesture;      // the thread piece's hint

    void TurnGestureOn();

protected:
    void Start() override { colliderSize = kColliderSize; }
    void SwapPicture() override { ShowToolPicture(clotheOnScreen); }
    engine::Vec3 DestinationOffset() const override { return kOffset; }
    void ActOnTarget(engine::BoxCollider& target) override;
    void ScheduleHandOver() override { Invoke<&MachineCloth::OnMachinePosFinished>(kHandOverDelay); }
    void Describe(engine::Describer& d) override;

private:
    void OnMachinePosFinished();

    engine::Vec3 colliderSize;
};

}  // namespace game
