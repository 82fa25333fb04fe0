#pragma once
// The chalk marking step, third on the gameplay panel: the ironing step shows the chalk box;
// the player drags the chalk onto the four edges of the cloth in any order. One line, from the
// contact with an edge node ("LineLeft", "LineBottom", "LineTop", "LineRight"):
//   0 s    the edge's circle and the hint's picture off, all circles hidden; edge and chalk
//          locked; the chalk moves for 1 s onto the edge's point (its world position plus the
//          edge's offset); linesCounter counts the line
//   1 s    the edge's start method: chalk sound, the edge's stroke tweens, and the edge's chalk
//          line fills by 0.02 per physics step until above 0.999 (50 steps), whatever follows
//   2.2 s  OnLineFinished: sound off, the chalk glides back
//   3.2 s  OnChalkReset: the chalk can be taken again; after the fourth line it stays locked,
//          and 1 s later OnChalkFinished turns the edges' colliders on again for the pins,
//          slides the chalk box away, shows the pin container and plays the shine burst
// The edge's chalk line is the edge node's texture widget, or its first child's where the
// picture cannot be centred on the node. Each edge counts once: its collider stays off until
// the step ends. After the first contact the hint stays invisible until TurnGestureOn.
#include <array>
#include <string_view>
#include <vector>

#include "game/sewing/ToolStep.h"

namespace engine {
class TextureWidget;
}

namespace game {

class ChalkLines final : public ToolStep {
public:
    static constexpr std::string_view kTypeName = "ChalkLines";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&ChalkLines::TurnGestureOn>);
        d.Method("OnLeftLineStart", engine::Fn<&ChalkLines::OnLeftLineStart>);
        d.Method("OnBottomLineStart", engine::Fn<&ChalkLines::OnBottomLineStart>);
        d.Method("OnTopLineStart", engine::Fn<&ChalkLines::OnTopLineStart>);
        d.Method("OnRightLineStart", engine::Fn<&ChalkLines::OnRightLineStart>);
        d.Method("OnLineFinished", engine::Fn<&ChalkLines::OnLineFinished>);
        d.Method("OnChalkReset", engine::Fn<&ChalkLines::OnChalkReset>);
        d.Method("OnChalkFinished", engine::Fn<&ChalkLines::OnChalkFinished>);
    }

    static constexpr int kLineCount = 4;
    static constexpr float kStartDelay = kMoveToTargetSeconds;  // contact to the start method
    static constexpr float kLineSeconds = 1.2f;                 // start method to OnLineFinished
    static constexpr float kResetDelay = 1.0f;                  // OnLineFinished to OnChalkReset
    static constexpr float kFinishDelay = 1.0f;                 // last OnChalkReset to OnChalkFinished
    static constexpr float kFillPerStep = 0.02f;
    static constexpr float kDrawnAbove = 0.999f;

    // An edge: its tag, its target circle, the offset of its point from the edge node (world
    // units) and the chalk's stroke tweens played at its start (the second 0 when none).
    struct Edge {
        std::string_view tag;
        std::size_t circle;
        engine::Vec2 offset;
        std::size_t firstStroke, secondStroke;
    };
    static constexpr std::array<Edge, kLineCount> kEdges = {{
        {"LineLeft", 1, {0.08f, 0.21f}, 1, 2},
        {"LineBottom", 0, {-0.47f, 0.09f}, 3, 0},
        {"LineTop", 2, {-0.1f, 0.12f}, 4, 5},
        {"LineRight", 3, {0.047f, 0.23f}, 6, 7},
    }};

    engine::Ref<engine::Node> chalkBox;
    engine::Ref<engine::Node> pinsContainer;
    std::vector<engine::Ref<engine::BoxCollider>> chalkLines;  // the four edges' colliders

private:
    engine::Vec3 otherPos;
    engine::Ref<engine::TextureWidget> otherTexture;  // the chalk line being drawn
    bool isTouched = false;                           // the line fills
    bool secondCheck = false;
    int linesCounter = 0;

public:
    engine::Ref<engine::Node> gesture;
    std::vector<engine::Ref<engine::Node>> greenCircles;

private:
    bool isCompleted = false;  // not used by this step

public:
    void OnPress(bool isPressed) override;
    void TurnGestureOn();
    void OnTriggerEnter(engine::BoxCollider& other) override;

protected:
    void FixedUpdate() override;
    void Describe(engine::Describer& d) override;

private:
    void OnLeftLineStart() { StartLine(kEdges[0]); }
    void OnBottomLineStart() { StartLine(kEdges[1]); }
    void OnTopLineStart() { StartLine(kEdges[2]); }
    void OnRightLineStart() { StartLine(kEdges[3]); }
    void OnLineFinished();
    void OnChalkReset();
    void OnChalkFinished();

    void StartLine(const Edge& edge);
    void ScheduleStart(std::size_t edge);
};

}  // namespace game
