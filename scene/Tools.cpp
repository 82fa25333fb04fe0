#include "scene/Tools.h"

#include "engine/core/Node.h"
#include "engine/input/DragObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/sewing/ToolController.h"
#include "scene/Art.h"
#include "scene/Frame.h"
#include "scene/Layout.h"

namespace scene {
namespace {

// The hand's centre seen from its fingertip, which touches at (38, 22) of its canvas.
constexpr engine::Vec3 kHandFromFingertip = Px(layout::kHandSize * 0.5f - 38, layout::kHandSize * 0.5f - 22);

}  // namespace

engine::Node& ToolNode(engine::Node& parent, const ToolDef& def) {
    engine::Node& tool = parent.AddChild(def.name);
    tool.localPosition = def.position;
    auto& picture = tool.AddComponent<engine::TextureWidget>();
    picture.depth = def.depth;
    picture.SetTexture(def.picture);
    picture.MakePixelPerfect();
    auto& collider = tool.AddComponent<engine::BoxCollider>();
    collider.isTool = true;
    engine::FitColliderToPixels(collider, static_cast<float>(def.touch.width), static_cast<float>(def.touch.height));
    tool.AddComponent<engine::DragObject>();
    tool.AddComponent<game::ToolController>().initial_pos_flag = def.initialPosFlag;
    tool.AddComponent<engine::TweenPosition>().SetEnabled(false);
    return tool;
}

engine::TweenPosition& AddStroke(engine::Node& tool, engine::Vec3 from, engine::Vec3 to, float seconds,
                                 engine::Curve curve) {
    auto& stroke = Glide(tool, {.from = from, .to = to, .seconds = seconds, .curve = curve, .waits = true});
    stroke.ignoreTimeScale = false;  // in step with the step's delayed calls and fills
    return stroke;
}

// Only the end angle is set here; the start keeps the component's default.
engine::TweenRotation& AddTurn(engine::Node& tool, engine::Vec3 degrees, float seconds, engine::Curve curve) {
    auto& turn = tool.AddComponent<engine::TweenRotation>();
    turn.to = degrees;
    turn.duration = seconds;
    turn.curve = curve;
    turn.SetEnabled(false);
    return turn;
}

engine::Node& Target(engine::Node& parent, const TargetDef& def) {
    engine::Node& target = parent.AddChild(def.name);
    target.localPosition = def.position;
    target.tag = std::string(def.tag);
    target.SetLocalEulerAngles({0, 0, def.degrees});
    auto& collider = target.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, def.size.x, def.size.y);
    collider.center = def.centre;
    return target;
}

engine::Node& DragHint(engine::Node& parent, const HintDef& def) {
    engine::Node& hint = parent.AddChild(def.name);
    AddPicture(hint, layout::kHand, {layout::kHandSize, layout::kHandSize}, def.depth);
    auto& glide = Glide(hint, {.from = def.from + kHandFromFingertip,
                               .to = def.to + kHandFromFingertip,
                               .seconds = def.seconds,
                               .style = def.style});
    hint.localPosition = glide.from;
    return hint;
}

std::vector<engine::Ref<engine::Node>> TargetCircles(engine::Node& parent, const CirclesDef& def) {
    std::vector<engine::Ref<engine::Node>> circles;
    for (std::size_t i = 0; i < def.positions.size(); ++i) {
        engine::Node& circle = Picture(parent, {.name = std::string(def.name) + std::to_string(i),
                                                .path = def.picture,
                                                .position = def.positions[i],
                                                .size = {def.sizePx, def.sizePx},
                                                .depth = def.depth});
        circle.SetActive(false);
        circles.emplace_back(&circle);
    }
    return circles;
}

engine::Node& StepContainer(engine::Node& parent, const StepContainerDef& def) {
    engine::Node& container = parent.AddChild(def.name);
    container.localPosition = def.enterFrom;
    Glide(container,
          {.from = def.enterFrom, .to = def.rest, .seconds = def.slideSeconds, .curve = engine::Curve::EaseOut});
    auto& away = Glide(container, {.from = def.rest,
                                   .to = def.leaveTo,
                                   .seconds = def.slideSeconds,
                                   .curve = engine::Curve::EaseIn,
                                   .waits = true});
    away.onFinished.push_back([&container] { container.SetActive(false); });
    container.SetActive(false);
    return container;
}

// Needs a container that already has its slide-in; with no position tween it returns and the calls
// in then are dropped. Null tools and nodes without a ToolController are skipped. Calls are
// appended, so a second use adds to the first.
void OnLanded(engine::Node& container, const std::vector<engine::Node*>& tools, std::vector<engine::Binding> then) {
    auto* slideIn = container.GetComponent<engine::TweenPosition>();
    if (!slideIn) return;
    for (engine::Node* tool : tools)
        if (auto* controller = tool ? tool->GetComponent<game::ToolController>() : nullptr)
            slideIn->onFinishedCalls.push_back(
                engine::Bind<&game::ToolController::SeeToolInitialPosition>(*controller));
    // Queued behind the tools' own calls, so the tools come first in the list. The vector was
    // taken by value and can be emptied by moving.
    for (engine::Binding& call : then) slideIn->onFinishedCalls.push_back(std::move(call));
}

}  // namespace scene
