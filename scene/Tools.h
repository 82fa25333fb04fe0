#pragma once
// The pieces of a tool step (see game/sewing/ToolStep.h for the rules they serve): the tool node,
// the targets it is dragged onto, the gesture hint, target circles, and the container a step's
// tools slide in with. Positions are world offsets from the parent (see Frame.h).
//
//   engine::Node& chalk = ToolNode(box, {.name = "Chalk", .picture = picture, .touch = {120, 200}, .depth = 60});
//   AddStroke(chalk, from, to, 1.2f);              // position tween 1, 2, ... in order
//   auto& step = chalk.AddComponent<game::ChalkLines>();  // last: after its parts
//   OnLanded(box, {&chalk}, {engine::Bind<&game::ChalkLines::TurnGestureOn>(step)});
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "engine/services/Resources.h"
#include "engine/tween/Tween.h"
#include "scene/Art.h"

namespace engine {
class Node;
}

namespace scene {

struct ToolDef {
    std::string name{};
    engine::Vec3 position{};
    std::shared_ptr<const engine::Texture> picture{};  // shown at its native size
    Size touch = {120, 120};                           // the collider: what a finger takes
    int depth = 0;
    bool initialPosFlag = true;  // the resting place is where the tool starts (else a scene event says)
};
// A draggable tool: its picture, a tool collider, the drag component, a ToolController and
// position tween 0, the move to target that the step drives.
engine::Node& ToolNode(engine::Node& parent, const ToolDef& def);
// The next stroke tween of a tool (position tween 1, 2, ...), on game time, waiting to be played.
engine::TweenPosition& AddStroke(engine::Node& tool, engine::Vec3 from, engine::Vec3 to, float seconds,
                                 engine::Curve curve = engine::Curve::EaseInOut);
// A rotation tween of a tool to `degrees`, waiting to be played.
engine::TweenRotation& AddTurn(engine::Node& tool, engine::Vec3 degrees, float seconds,
                               engine::Curve curve = engine::Curve::EaseOut);

// A place a tool is dragged onto: a node with the tag and a box collider.
struct TargetDef {
    std::string name{};
    std::string_view tag{};
    engine::Vec3 position{};
    engine::Vec2 size{};    // of the collider, in design pixels
    float degrees = 0;      // the node's turn
    engine::Vec3 centre{};  // of the collider, in the node's own space
};
engine::Node& Target(engine::Node& parent, const TargetDef& def);

// The gesture hint: the hand glides from `from` to `to` with its fingertip leading, over and over.
// The picture is on the hint's own node, so disabling it turns the hint off as hiding does.
struct HintDef {
    std::string name{};
    engine::Vec3 from{}, to{};
    float seconds = 1;
    int depth = 0;
    engine::TweenStyle style = engine::TweenStyle::Loop;  // PingPong: a tap that presses and lifts
};
engine::Node& DragHint(engine::Node& parent, const HintDef& def);

// Target circles: hidden pictures at the given places, shown while the tool is held, circle i on
// a node "<name>i". Each picture is on its circle's own node, so a used circle can have its
// picture switched off.
struct CirclesDef {
    std::string_view name{};
    std::vector<engine::Vec3> positions{};
    std::string_view picture{};
    int sizePx = 0;  // each circle's width and height
    int depth = 0;
};
std::vector<engine::Ref<engine::Node>> TargetCircles(engine::Node& parent, const CirclesDef& def);

// A step container: hidden until the step before hands over. Showing it plays its position
// tween 0, the slide-in from `enterFrom` to `rest`; its position tween 1 is the slide-away to
// `leaveTo` that the step plays when it is done, after which the container hides.
struct StepContainerDef {
    std::string name{};
    engine::Vec3 rest{}, enterFrom{}, leaveTo{};
    float slideSeconds = 0.6f;
};
engine::Node& StepContainer(engine::Node& parent, const StepContainerDef& def);
// When the container has landed, each tool captures its resting place (SeeToolInitialPosition),
// so it glides back to where the child saw it, then `then` runs (the step's TurnGestureOn).
void OnLanded(engine::Node& container, const std::vector<engine::Node*>& tools, std::vector<engine::Binding> then);

}  // namespace scene
