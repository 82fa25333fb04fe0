#pragma once
// Brings a released tool back to its resting place. Sits on every draggable tool node beside
// its box collider, drag component and step component.
//
// - isPress follows the toolkit's press and release events (also while this component is
//   disabled); it starts true, so a tool stays where the scene put it until its first release.
// - Every rendered frame, while enabled and not pressed, the tool covers 8 % of the remaining
//   x/y distance to startPos (z untouched, no time scaling) and is held at initialRotation.
// - The resting point is captured from the tool's local position and rotation, and committed to
//   startPos only by the delayed SetStartPosition: 1 s after a first-frame capture
//   (initial_pos_flag), 2 s after SeeToolInitialPosition. Until then startPos is zero, so a tool
//   released early glides toward its parent's zero point.
// - Before any capture initialRotation is the rotation the scene gave the tool.
// Steps disable this component while they move or animate the tool and enable it again when
// the sub-step ends; the tool then glides back from wherever the sub-step left it.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class ToolController final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ToolController";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("SeeToolInitialPosition", engine::Fn<&ToolController::SeeToolInitialPosition>);
        d.Method("SetStartPosition", engine::Fn<&ToolController::SetStartPosition>);
    }

    static constexpr float kReturnFraction = 0.08f;  // of the remaining distance, per frame
    static constexpr float kFirstFrameCommitSeconds = 1.0f;
    static constexpr float kSceneCaptureCommitSeconds = 2.0f;

    engine::Vec3 initialPosition;
    engine::Quat initialRotation;
    bool isPress = true;
    bool initial_pos_flag = false;  // set in the scene: capture the resting place on the first frame

    void OnPress(bool isPressed) override { isPress = isPressed; }
    // For scene events once the tool rests where it is to return to (after a slide-in).
    void SeeToolInitialPosition();
    void SetStartPosition() { startPos = initialPosition; }

    engine::Vec3 startPosition() const { return startPos; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(engine::Describer& d) override;

private:
    void Capture();

    engine::Vec3 startPos;
};

}  // namespace game
