#pragma once
// Base of the three pieces the child builds the sewing machine up with, always in the order
// machine, cloth, thread (StitchMachine, MachineCloth, MachineThread). Each sits on a tool node
// that pulses while it waits to be taken; what the three share is here once:
//
//   press     hint hidden, pulse stopped, scale 1; the release shows the hint again
//   contact   with the node tagged "Machine" only: the hint's picture off (so the release that
//             follows shows nothing), the piece's picture swap, its destination from the
//             target's world position, the tool locked (collider, controller and drag off), a
//             1 s glide there in world space, its target action, its hand-over as a delayed call
//   hand-over the next piece becomes touchable, pulses and shows its hint; this piece's hint
//             goes and it is complete
//
// The order holds because the scene starts the cloth and the thread untouchable, unpulsed and
// without hints; only the hand-over before each switches them on, and nothing switches them off.
#include <string_view>

#include "game/sewing/ToolStep.h"

namespace engine {
class TweenScale;
}

namespace game {

class MachinePiece : public ToolStep {
public:
    static constexpr std::string_view kTargetTag = "Machine";

    engine::Ref<engine::Node> gesture;  // this piece's hint

    void OnPress(bool isPressed) override;
    void OnTriggerEnter(engine::BoxCollider& other) override;

protected:
    // What each piece does differently on its contact with the target, in this order.
    virtual void SwapPicture() {}
    virtual engine::Vec3 DestinationOffset() const { return {}; }  // world units from the target
    virtual void ActOnTarget(engine::BoxCollider& target) {}
    virtual void ScheduleHandOver() = 0;

    // The hand-over of a placed piece; any of the next piece's parts may be missing.
    void HandOverTo(engine::BoxCollider* next, engine::TweenScale* nextPulse, engine::Node* nextGesture);

    void DescribePiece(engine::Describer& d);

    engine::Vec3 otherPos;  // where the piece glides to
    bool isCompleted = false;
};

}  // namespace game
