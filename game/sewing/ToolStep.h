#pragma once
// Base of the step components that sit on a tool node (the measuring tape first; chalk, pins,
// scissors, spray bottle, iron and machine parts follow the same rules). It drives the parts
// of the tool node every step shares, so each step only says what is its own:
//
//   press        hint off, maybe a picture swap (StopPulseForPress for tools that pulse)
//   contact      HasTag, then LockTool and MoveToTarget: the tool is untouchable and pinned
//                while position tween 0 carries it onto the target in 1 s
//   chain        delayed calls, Invoke<&Step::Link>(delay): PlayStroke and PlayToolSound at the start,
//                StopToolSound and ReturnTool (the tool glides back) at the end, UnlockTool at
//                the reset so it can be taken for the next target
//   finish       PlayShineBurst, hand-over by the scene or the navigation controller
//
// Tool sounds play on the sound manager's in-game loop channel, one at a time. Missing parts
// (no collider, no tween at an index, no sound manager) are skipped: play goes on.
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/Resources.h"

namespace engine {
class DragObject;
class TextureWidget;
class TweenPosition;
class TweenRotation;
class TweenScale;
}  // namespace engine

namespace game {

class SoundManager;
class ToolController;

class ToolStep : public engine::Component {
public:
    // A step's chain goes on when the move has ended: schedule its first link this much later.
    static constexpr float kMoveToTargetSeconds = 1.0f;

    // The parts of the tool node; null when the scene gave the tool none.
    ToolController* toolController() const;
    engine::BoxCollider* toolCollider() const;
    engine::DragObject* toolDrag() const;
    engine::TextureWidget* toolWidget() const;
    // The tool's tweens in scene order. Position tween 0 is the move to target; strokes are 1 up.
    engine::TweenPosition* positionTween(std::size_t index) const;
    engine::TweenRotation* rotationTween(std::size_t index = 0) const;
    engine::TweenScale* scaleTween() const;

protected:
    static bool HasTag(const engine::BoxCollider& other, std::string_view tag);

    // A tool that pulses while it waits stops at the press and stands at scale 1.
    void StopPulseForPress();
    // The picture at its native size; a missing picture keeps the one shown.
    void ShowToolPicture(const std::shared_ptr<const engine::Texture>& picture);

    // Collider, controller and drag off: untouchable, contact-free and pinned.
    void LockTool();
    // Position tween 0 carries the tool to a world point in kMoveToTargetSeconds.
    void MoveToTarget(engine::Vec3 worldPoint);
    void PlayStroke(std::size_t index);
    // The controller on again: the tool glides back to its resting place.
    void ReturnTool();
    // Collider and drag on again: the tool can be taken for the next target.
    void UnlockTool();

    // Hints and target circles. A node is off when hidden or when its texture widget is
    // disabled; the two switches are independent.
    static void SetShown(engine::Node* node, bool shown);
    static void SetWidgetEnabled(engine::Node* node, bool enabled);
    static void ShowTargetCircles(const std::vector<engine::Ref<engine::Node>>& circles, bool shown);

    // Starting a tool sound first stops whatever the loop channel plays.
    void PlayToolSound(void (SoundManager::*play)());
    void StopToolSound();

    // The game-wide sparkle burst of a finished step.
    void PlayShineBurst();

    // Entry i of a scene list; null when the list is shorter or the entry is gone.
    template <class T>
    static T* Entry(const std::vector<engine::Ref<T>>& list, std::size_t index) {
        return index < list.size() ? list[index].get() : nullptr;
    }
    // The entry of a step's table of targets whose tag the other node carries; null for a tag the
    // step does not work on.
    template <class Rule, std::size_t N>
    static const Rule* RuleFor(const std::array<Rule, N>& rules, const engine::BoxCollider& other) {
        for (const Rule& rule : rules)
            if (HasTag(other, rule.tag)) return &rule;
        return nullptr;
    }
    // The point a tool snaps to: the target's world position moved by (x, y) world units; z stays
    // the target's.
    static engine::Vec3 OffsetFrom(const engine::Node& target, engine::Vec2 offset);
    // A used target circle: all circles hidden, and this one's picture off, so it stays invisible
    // when the circles are shown again.
    static void UseTargetCircle(const std::vector<engine::Ref<engine::Node>>& circles, std::size_t index);
    // The colliders a step hands on to the next (the cloth's edges, the creases), on again.
    static void EnableColliders(const std::vector<engine::Ref<engine::BoxCollider>>& colliders);
    // A step container's slide-away: its position tween 1, played forward.
    static void SlideAway(engine::Node* container);
    // A gauge's fill grows by `amount`, capped at 1 (the fill is the node's texture widget).
    static void AddFill(engine::Node* gauge, float amount);

    // A screen left while this step's sound plays (home, restart, back) takes the sound with it:
    // the loop channel outlives the screen.
    void OnDisable() override;

private:
    bool soundPlaying_ = false;  // started by this step and not stopped since
};

}  // namespace game
