#include "game/sewing/Scissor.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"

namespace game {

void Scissor::OnPress(bool isPressed) {
    if (isPressed) {
        secondCheck = true;
        ShowToolPicture(scissorOnScreen);
        SetShown(gesture.get(), false);
        return;
    }
    log().Log("turning on");
    SetShown(gesture.get(), true);
    if (!isTouched) ShowToolPicture(scissorOnTable);
}

void Scissor::TurnGestureOn() {
    log().Log("invoke being called");
    SetWidgetEnabled(gesture.get(), true);
}

void Scissor::OnTriggerEnter(engine::BoxCollider& other) {
    TryCut(other);
}

void Scissor::OnTriggerStay(engine::BoxCollider& other) {
    TryCut(other);
}

bool Scissor::FingerOver(const engine::BoxCollider& edge) const {
    const engine::Input& input = world().input();
    return input.pointerDown() && input.pressed() == &node() && edge.ContainsWorldPoint(input.pointerWorld());
}

void Scissor::TryCut(engine::BoxCollider& other) {
    const Edge* edge = RuleFor(kEdges, other);
    if (!edge || !FingerOver(other)) return;
    secondCheck = true;
    SetWidgetEnabled(gesture.get(), false);
    if (edge->tag == "LineBottom") log().Log("invoke call");
    otherPos = OffsetFrom(other.node(), edge->offset);
    other.SetEnabled(false);
    LockTool();
    MoveToTarget(otherPos);
    PlayTurn(edge->contactTurn, true);
    isTouched = true;
    ++cuttingCounter;
    Invoke<&Scissor::ScissorClosed>(kStartDelay);
    switch (edge - kEdges.data()) {
        case 0:
            Invoke<&Scissor::OnLeftCutStart>(kStartDelay);
            break;
        case 1:
            Invoke<&Scissor::OnTopCutStart>(kStartDelay);
            break;
        case 2:
            Invoke<&Scissor::OnRightCutStart>(kStartDelay);
            break;
        default:
            Invoke<&Scissor::OnBottomCutStart>(kStartDelay);
            break;
    }
}

void Scissor::ScissorClosed() {
    ShowToolPicture(cuttinScissor);
    Invoke<&Scissor::ScissorOpened>(kSnipSeconds);
}

void Scissor::ScissorOpened() {
    ShowToolPicture(scissorOnScreen);
    Invoke<&Scissor::ScissorClosed>(kSnipSeconds);
}

void Scissor::StartCut(std::size_t index) {
    const Edge& edge = kEdges[index];
    for (int stroke : {edge.firstStroke, edge.secondStroke}) {
        if (stroke < 0) continue;
        PlayStroke(static_cast<std::size_t>(stroke));
        if (edge.strokeTurns) PlayTurn(stroke, true);
    }
    PlayToolSound(&SoundManager::PlayScissorSound);
    switch (index) {
        case 0:
            Invoke<&Scissor::OnLeftCutFinished>(kCutSeconds);
            break;
        case 1:
            Invoke<&Scissor::OnTopCutFinished>(kCutSeconds);
            break;
        case 2:
            Invoke<&Scissor::OnRightCutFinished>(kCutSeconds);
            break;
        default:
            Invoke<&Scissor::OnBottomCutFinished>(kCutSeconds);
            break;
    }
}

void Scissor::FinishCut(engine::TweenPosition* cut) {
    StopToolSound();
    PlayTurn(0, false);
    ReturnTool();
    ShowToolPicture(scissorOnScreen);
    // An edge without a cut tween only loses its falling strip; the reset is still scheduled.
    if (cut) cut->PlayForward();
    Invoke<&Scissor::OnScissorReset>(kResetDelay);
    secondCheck = false;
}

void Scissor::OnScissorReset() {
    if (cuttingCounter < kCutCount) {
        UnlockTool();
        // Only the snipping is pending now; cancelling all of it stops the swap where it stands.
        CancelInvoke();
        return;
    }
    // The tool is not unlocked on this path, so it stays locked after the fourth cut.
    SlideAway(scissorContainer.get());
    for (const auto& fade : extraObjects)
        if (fade) fade->PlayForward();
    PlayShineBurst();
    Invoke<&Scissor::OnScissorFinished>(kPushDelay);
}

void Scissor::OnScissorFinished() {
    if (GameNavigationController* nav = GameNavigationController::Instance(world()))
        nav->PushPanel(GameState::StitchingPanel);
}

void Scissor::PlayTurn(int index, bool forward) {
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0) return;
    if (engine::TweenRotation* turn = rotationTween(static_cast<std::size_t>(index))) turn->Play(forward);
}

void Scissor::Describe(engine::Describer& d) {
    d.Field("scissorOnTable", scissorOnTable);
    d.Field("cuttinScissor", cuttinScissor);
    d.Field("scissorOnScreen", scissorOnScreen);
    d.Field("leftCutOnShirt", leftCutOnShirt);
    d.Field("topCutOnShirt", topCutOnShirt);
    d.Field("rightCutOnShirt", rightCutOnShirt);
    d.Field("bottomCutOnShirt", bottomCutOnShirt);
    d.Field("scissorContainer", scissorContainer);
    d.Field("extraObjects", extraObjects);
    d.Field("isTouched", isTouched);
    d.Field("secondCheck", secondCheck);
    d.Field("otherPos", otherPos);
    d.Field("cuttingCounter", cuttingCounter);
    d.Field("gesture", gesture);
    d.Field("isCompleted", isCompleted);
    DescribeMethods(d);
}

}  // namespace game
