#pragma once
// The pinning step, fourth on the gameplay panel: each pin carries one of these. The player
// drags pins onto the edges, two per edge in any order; the count of pins is shared by all
// pins, so it lives in the game manager (pinsCounter, and one counter per edge). At a contact
// with an edge node the edge's counter goes up; at 1 the pin goes to the edge's first spot, at
// 2 to its second spot, the edge's collider goes off (no third pin) and its counter back to 0.
// The pin becomes the edge's child and is never movable again; it moves onto its spot in 1 s.
// The eighth pin calls pinsFinished: pinsCounter back to 0, the pin container slides away
// (placed pins stay on their edges), the scissor container is shown, the edges' colliders come
// on again for the cuts, and the shine burst plays. A pin makes no sound and needs no chain.
//
// The free spots' circles show from the step's start (ShowFreeSpots, once the pins have come)
// until the last pin, so she sees where pins go before she takes one. A pin let go without
// having touched an edge, but with its centre within kDropReach of a free spot, is placed on
// that spot's edge as if it had touched it (the nearest such spot; the edge's counter still
// says which of its spots the pin takes): a pin dropped just beside a spot stays, and only one
// dropped far from every free spot glides back.
#include <array>
#include <string_view>
#include <vector>

#include "game/sewing/ToolStep.h"

namespace game {

class GameManager;

class Pins final : public ToolStep {
public:
    static constexpr std::string_view kTypeName = "Pins";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&Pins::TurnGestureOn>);
        d.Method("ShowFreeSpots", engine::Fn<&Pins::ShowFreeSpots>);
        d.Method("pinsFinished", engine::Fn<&Pins::pinsFinished>);
    }

    static constexpr int kPinCount = 8;
    // From the pin's centre to a free spot, in world units: about two fingers' widths.
    static constexpr float kDropReach = 0.2f;

    // An edge's two pin spots: offsets from the edge node (world units) and their circles.
    struct Edge {
        std::string_view tag;
        int GameManager::*counter;
        engine::Vec2 firstOffset;
        std::size_t firstCircle;
        engine::Vec2 secondOffset;
        std::size_t secondCircle;
    };
    static const std::array<Edge, 4> kEdges;

    engine::Ref<engine::Node> pinsContainer;
    engine::Ref<engine::Node> scissorContainer;
    std::vector<engine::Ref<engine::BoxCollider>> chalkLines;  // the four edges' colliders

private:
    engine::Vec3 otherPos;
    int PinsCounter = 0;    // not used by this step
    bool leftPins = false;  // not used by this step

public:
    engine::Ref<engine::Node> gesture;
    std::vector<engine::Ref<engine::Node>> circlesGesture;  // one per pin spot

private:
    bool isCompleted = false;  // not used by this step
    bool secondCheck = false;
    bool isBack = false;  // placed

public:
    void OnPress(bool isPressed) override;
    void TurnGestureOn();
    void ShowFreeSpots();
    void OnTriggerEnter(engine::BoxCollider& other) override;

protected:
    void Describe(engine::Describer& d) override;

private:
    void Place(const Edge& edge, engine::BoxCollider& edgeCollider);
    // The collider of the edge whose free spot is nearest this pin, within kDropReach; or null.
    engine::BoxCollider* FreeEdgeInReach() const;
    void pinsFinished();
};

}  // namespace game
