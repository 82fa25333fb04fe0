#include "game/sewing/MachineThread.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "game/menus/MenuCalls.h"

namespace game {

void MachineThread::TurnGestureOn() {
    if (!isCompleted) SetShown(gesture.get(), true);
}

void MachineThread::ActOnTarget(engine::BoxCollider& target) {
    target.SetEnabled(false);
}

void MachineThread::OnThreadsFinished() {
    HandOverTo(nullptr, nullptr, nullptr);
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::ClothStitchingPanel);
}

void MachineThread::Describe(engine::Describer& d) {
    d.Field("otherPos", otherPos);
    DescribePiece(d);
    DescribeMethods(d);
}

}  // namespace game
