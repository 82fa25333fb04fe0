#include "game/sewing/MachineCloth.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"

namespace game {

void MachineCloth::TurnGestureOn() {
    SetShown(gesture.get(), true);
}

void MachineCloth::ActOnTarget(engine::BoxCollider& target) {
    // The target is resized but stays enabled, because the thread still has to make contact with
    // it.
    engine::FitColliderToPixels(target, colliderSize.x, colliderSize.y);
}

void MachineCloth::OnMachinePosFinished() {
    HandOverTo(thread.get(), threadScale.get(), threadGesture.get());
}

void MachineCloth::Describe(engine::Describer& d) {
    d.fields().emplace("clotheOnScreen",
                       [this] { return clotheOnScreen ? nlohmann::json(clotheOnScreen->path) : nlohmann::json(); });
    d.Field("otherPos", otherPos);
    d.Field("colliderSize", colliderSize);
    d.Field("thread", thread);
    d.Field("threadScale", threadScale);
    d.Field("threadGesture", threadGesture);
    DescribePiece(d);
    DescribeMethods(d);
}

}  // namespace game
