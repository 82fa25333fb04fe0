#include "game/sewing/Pins.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"

namespace game {

// The circle numbers index circlesGesture, so that list must be ordered bottom, left, top, right,
// two circles each; every index from 0 to 7 is used once.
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
    if (!isBack)
        if (engine::BoxCollider* near = FreeEdgeInReach())
            if (const Edge* edge = RuleFor(kEdges, *near)) Place(*edge, *near);
    SetShown(gesture.get(), true);
}

void Pins::TurnGestureOn() {
    SetWidgetEnabled(gesture.get(), true);
}

void Pins::ShowFreeSpots() {
    ShowTargetCircles(circlesGesture, true);
}

void Pins::OnTriggerEnter(engine::BoxCollider& other) {
    if (const Edge* edge = RuleFor(kEdges, other)) Place(*edge, other);
}

void Pins::Place(const Edge& edge, engine::BoxCollider& edgeCollider) {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    int& onEdge = gm->*(edge.counter);
    ++onEdge;
    secondCheck = true;
    SetWidgetEnabled(gesture.get(), false);
    std::size_t circle = edge.firstCircle;
    if (onEdge == 1) {
        otherPos = OffsetFrom(edgeCollider.node(), edge.firstOffset);
    } else {
        otherPos = OffsetFrom(edgeCollider.node(), edge.secondOffset);
        circle = edge.secondCircle;
        edgeCollider.SetEnabled(false);
        onEdge = 0;
    }
    UseTargetCircle(circlesGesture, circle);
    node().SetParent(&edgeCollider.node(), true);
    LockTool();
    MoveToTarget(otherPos);
    secondCheck = false;
    isBack = true;
    if (++gm->pinsCounter >= kPinCount) {
        SetShown(gesture.get(), false);
        pinsFinished();
        return;
    }
    ShowFreeSpots();
}

engine::BoxCollider* Pins::FreeEdgeInReach() const {
    const GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return nullptr;
    const engine::Vec3 at = node().position();
    engine::BoxCollider* nearest = nullptr;
    float nearestDistance = kDropReach;
    for (const engine::Ref<engine::BoxCollider>& entry : chalkLines) {
        engine::BoxCollider* collider = entry.get();
        const Edge* edge = collider && collider->isActiveAndEnabled() ? RuleFor(kEdges, *collider) : nullptr;
        if (!edge) continue;
        // An edge without pins has both spots free; with one, its second.
        const std::array<engine::Vec2, 2> spots = {edge->firstOffset, edge->secondOffset};
        for (std::size_t i = gm->*(edge->counter) == 0 ? 0 : 1; i < spots.size(); ++i) {
            const engine::Vec3 spot = OffsetFrom(collider->node(), spots[i]);
            const float distance = std::hypot(spot.x - at.x, spot.y - at.y);
            if (distance <= nearestDistance) {
                nearestDistance = distance;
                nearest = collider;
            }
        }
    }
    return nearest;
}

void Pins::pinsFinished() {
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) gm->pinsCounter = 0;
    ShowTargetCircles(circlesGesture, false);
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
