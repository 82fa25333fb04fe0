#include "game/sewing/StitchMachine.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"

namespace game {

void StitchMachine::TurnGestureOn() {
    SetShown(gesture.get(), true);
}

void StitchMachine::SwapPicture() {
    ShowToolPicture(machineOnScreen);
    SetShown(pins.get(), true);
}

void StitchMachine::OnMachinePosFinished() {
    HandOverTo(cloth.get(), clothScale.get(), clothGesture.get());
}

void StitchMachine::Describe(engine::Describer& d) {
    d.fields().emplace("machineOnScreen",
                       [this] { return machineOnScreen ? nlohmann::json(machineOnScreen->path) : nlohmann::json(); });
    d.Field("pins", pins);
    d.Field("cloth", cloth);
    d.Field("clothScale", clothScale);
    d.Field("clothGesture", clothGesture);
    DescribePiece(d);
    DescribeMethods(d);
}

}  // namespace game
