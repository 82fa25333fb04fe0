#pragma once
// The cutting step, last on the gameplay panel: the pin step shows the scissor container; the
// player drags the scissors onto the four edges in any order. One cut, from the contact with an
// edge node ("LineLeft", "LineTop", "LineRight", "LineBottom"):
//   0 s    hint picture off; edge and scissors locked (the edge for good); the scissors move for
//          1 s onto the edge's point, turning by the edge's contact rotation tween if it has one
//   1 s    snipping: closed and open pictures swap every 0.2 s; the edge's start method plays
//          its stroke tweens and starts the scissor sound
//   3 s    the edge's finish method: sound off, rotation tween 0 in reverse, open picture, the
//          scissors glide back while still snipping, the edge's cut tween lets its strip fall
//   4 s    OnScissorReset: the snipping stops and the scissors can be taken again; after the
//          fourth cut the container slides away, the extra objects fade, the shine burst plays,
//          and 1.5 s later OnScissorFinished pushes StitchingPanel (the snipping goes on until
//          this panel is replaced)
// Before the first cut a release lays the scissors on the table (scissorOnTable); after it a
// release keeps the picture shown.
//
// The edge cut is the one under the finger: the scissors' box reaches well below the finger,
// down to the blade tips, and would meet an edge she is only passing. So a contact, beginning or
// going on, cuts only while the finger that holds the scissors is on that edge's box; scissors
// let go, or gliding home, cut nothing.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/services/Resources.h"
#include "engine/tween/Tween.h"
#include "game/sewing/ToolStep.h"

namespace game {

class Scissor final : public ToolStep {
public:
    static constexpr std::string_view kTypeName = "Scissor";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&Scissor::TurnGestureOn>);
        d.Method("OnLeftCutStart", engine::Fn<&Scissor::OnLeftCutStart>);
        d.Method("OnTopCutStart", engine::Fn<&Scissor::OnTopCutStart>);
        d.Method("OnRightCutStart", engine::Fn<&Scissor::OnRightCutStart>);
        d.Method("OnBottomCutStart", engine::Fn<&Scissor::OnBottomCutStart>);
        d.Method("OnLeftCutFinished", engine::Fn<&Scissor::OnLeftCutFinished>);
        d.Method("OnTopCutFinished", engine::Fn<&Scissor::OnTopCutFinished>);
        d.Method("OnRightCutFinished", engine::Fn<&Scissor::OnRightCutFinished>);
        d.Method("OnBottomCutFinished", engine::Fn<&Scissor::OnBottomCutFinished>);
        d.Method("OnScissorReset", engine::Fn<&Scissor::OnScissorReset>);
        d.Method("ScissorClosed", engine::Fn<&Scissor::ScissorClosed>);
        d.Method("ScissorOpened", engine::Fn<&Scissor::ScissorOpened>);
        d.Method("OnScissorFinished", engine::Fn<&Scissor::OnScissorFinished>);
    }

    static constexpr int kCutCount = 4;
    static constexpr float kStartDelay = kMoveToTargetSeconds;  // contact to the start and the snipping
    static constexpr float kSnipSeconds = 0.2f;                 // between the closed and open pictures
    static constexpr float kCutSeconds = 2.0f;                  // start method to finish method
    static constexpr float kResetDelay = 1.0f;                  // finish method to OnScissorReset
    static constexpr float kPushDelay = 1.5f;                   // last OnScissorReset to OnScissorFinished

    // An edge: its tag, the offset of its point from the edge node (world units), the rotation
    // tween played at the contact (-1: none) and its stroke: position tweens first and second
    // (-1: none), with the rotation tweens of the same indices where strokeTurns.
    struct Edge {
        std::string_view tag;
        engine::Vec2 offset;
        int contactTurn;
        int firstStroke, secondStroke;
        bool strokeTurns;
    };
    static constexpr std::array<Edge, kCutCount> kEdges = {{
        {"LineLeft", {0.0f, 0.17f}, 0, 1, 2, true},
        {"LineTop", {-0.17f, 0.06f}, 0, 3, 4, true},
        {"LineRight", {0.0f, 0.15f}, -1, 5, 6, true},
        {"LineBottom", {-0.51f, 0.0f}, 7, 7, -1, false},
    }};

    std::shared_ptr<const engine::Texture> scissorOnTable;   // at rest before the first cut
    std::shared_ptr<const engine::Texture> cuttinScissor;    // closed, while snipping
    std::shared_ptr<const engine::Texture> scissorOnScreen;  // held, open, and after each cut
    engine::Ref<engine::TweenPosition> leftCutOnShirt;
    engine::Ref<engine::TweenPosition> topCutOnShirt;
    engine::Ref<engine::TweenPosition> rightCutOnShirt;
    engine::Ref<engine::TweenPosition> bottomCutOnShirt;
    engine::Ref<engine::Node> scissorContainer;
    std::vector<engine::Ref<engine::TweenAlpha>> extraObjects;  // faded at the end

private:
    bool isTouched = false;  // at least one cut has been made
    bool secondCheck = false;
    engine::Vec3 otherPos;
    int cuttingCounter = 0;

public:
    engine::Ref<engine::Node> gesture;

private:
    bool isCompleted = false;  // not used by this step

public:
    void OnPress(bool isPressed) override;
    void TurnGestureOn();
    void OnTriggerEnter(engine::BoxCollider& other) override;
    void OnTriggerStay(engine::BoxCollider& other) override;

protected:
    void Describe(engine::Describer& d) override;

private:
    void OnLeftCutStart() { StartCut(0); }
    void OnTopCutStart() { StartCut(1); }
    void OnRightCutStart() { StartCut(2); }
    void OnBottomCutStart() { StartCut(3); }
    void OnLeftCutFinished() { FinishCut(leftCutOnShirt.get()); }
    void OnTopCutFinished() { FinishCut(topCutOnShirt.get()); }
    void OnRightCutFinished() { FinishCut(rightCutOnShirt.get()); }
    void OnBottomCutFinished() { FinishCut(bottomCutOnShirt.get()); }
    void OnScissorReset();
    void ScissorClosed();
    void ScissorOpened();
    void OnScissorFinished();

    // The finger that holds the scissors is on the edge's box.
    bool FingerOver(const engine::BoxCollider& edge) const;
    void TryCut(engine::BoxCollider& other);
    void StartCut(std::size_t edge);
    void FinishCut(engine::TweenPosition* cut);
    void PlayTurn(int index, bool forward);
};

}  // namespace game
