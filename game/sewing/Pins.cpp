#include "game/sewing/Pins.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"

namespace game {

const std::array<Pins::Edge, 4> Pins::kEdges = {{
    {"LineLeft", &GameManager::isLeftPins, {0.02f, 0.18f}, 2, {-0.06f, -0.11f}, 3},
    {"LineRight", &GameManager::isRightPins, {-0.02f, 0.18f}, 6, {0.07f, -0.11f}, 7},
    {"LineTop", &GameManager::isTopPins, {-0.16f, 0.075f}, 4, {0.17f, 0.075f}, 5},
    {"LineBottom", &GameManager::isBottomPins, {-0.52f, 0.065f}, 0, {0.52f, 0.065f}, 1},
}};

void Pins::OnPress(bool isPressed) {
    if (isPressed) {
        SetShown(gesture.get(), false);
        secondCheck = true;
        isBack = false;
        ShowTargetCircles(circlesGesture, true);
        return;
    }
    ShowTargetCircles(circlesGesture, false);
    SetShown(gesture.get(), true);
}

void Pins::TurnGestureOn() {
    SetWidgetEnabled(gesture.get(), true);
}

void Pins::OnTriggerEnter(engine::BoxCollider& other) {
    const Edge* edge = RuleFor(kEdges, other);
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!edge || !gm) return;
    int& onEdge = gm->*(edge->counter);
    ++onEdge;
    secondCheck = true;
    SetWidgetEnabled(gesture.get(), false);
    std::size_t circle = edge->firstCircle;
    if (onEdge == 1) {
        otherPos = OffsetFrom(other.node(), edge->firstOffset);
    } else {
        otherPos = OffsetFrom(other.node(), edge->secondOffset);
        circle = edge->secondCircle;
        other.SetEnabled(false);
        onEdge = 0;
    }
    UseTargetCircle(circlesGesture, circle);
    node().SetParent(&other.node(), true);
    LockTool();
    MoveToTarget(otherPos);
    secondCheck = false;
    isBack = true;
    if (++gm->pinsCounter >= kPinCount) {
        SetShown(gesture.get(), false);
        pinsFinished();
    }
}

void Pins::pinsFinished() {
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) gm->pinsCounter = 0;
    SlideAway(pinsContainer.get());
    SetShown(scissorContainer.get(), true);
    EnableColliders(chalkLines);
    PlayShineBurst();
}

void Pins::Describe(engine::Describer& d) {
    d.Field("pinsContainer", pinsContainer);
    d.Field("scissorContainer", scissorContainer);
    d.Field("chalkLines", chalkLines);
    d.Field("otherPos", otherPos);
    d.Field("PinsCounter", PinsCounter);
    d.Field("leftPins", leftPins);
    d.Field("gesture", gesture);
    d.Field("circlesGesture", circlesGesture);
    d.Field("isCompleted", isCompleted);
    d.Field("secondCheck", secondCheck);
    d.Field("isBack", isBack);
    DescribeMethods(d);
}

}  // namespace game
