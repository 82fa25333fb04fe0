#include "scene/Buttons.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "scene/Art.h"
#include "scene/Frame.h"
#include "scene/Layout.h"

namespace scene {
namespace {

// The icon sits on the upper part of the round face: the bottom 20 px are the button's base.
constexpr float kRoundFaceDrop = 10;
constexpr float kPillLabelRise = 8;
constexpr int kPillLabelWidth = 340;
constexpr int kPillLabelHeight = 64;
constexpr int kPillFontSize = 52;
constexpr float kCaptionGap = 41;
constexpr int kCaptionWidth = 230, kCaptionHeight = 60, kCaptionFontSize = 40;

engine::Node& ButtonNode(engine::Node& parent, std::string name, engine::Vec3 position, float scale) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    node.localScale = {scale, scale, 1};
    return node;
}

// The touch area over `look`, centred at `centre`, and the button that swaps its sprite while
// pressed.
engine::Button& AddButton(engine::Node& node, engine::SpriteWidget& look, std::string_view pressed,
                          engine::Vec3 centre) {
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, static_cast<float>(look.width()), static_cast<float>(look.height()));
    collider.center = centre;
    auto& button = node.AddComponent<engine::Button>();
    button.target = &look;
    button.normalSprite = look.spriteName();
    button.pressedSprite = std::string(pressed);
    return button;
}

// The face, whose picture the button swaps while pressed, and what sinks with it.
void AddFace(engine::Node& node, std::string_view normal, std::string_view pressed, engine::Vec3 at, int width,
             int height, int depth, engine::Node& onFace) {
    engine::Node& face = node.AddChild("Face");
    face.localPosition = at;
    engine::Button& button = AddButton(node, AddSprite(face, normal, {width, height}, depth), pressed, at);
    button.sinking = &onFace;
    button.sinkOffset = Px(0, layout::kButtonSink);
}

}  // namespace

engine::Node& RoundButton(engine::Node& parent, std::string name, std::string_view icon, engine::Vec3 position,
                          float scale, int depth) {
    engine::Node& node = ButtonNode(parent, std::move(name), position, scale);
    engine::Node& onFace = node.AddChild("Icon");
    if (!icon.empty()) AddSprite(onFace, icon, {layout::kIconSize, layout::kIconSize}, depth + 1);
    AddFace(node, layout::kRoundButton, layout::kRoundButtonPressed, Px(0, kRoundFaceDrop), layout::kRoundButtonSize,
            layout::kRoundButtonSize, depth, onFace);
    return node;
}

engine::Node& RoundButtonIcon(engine::Node& button) {
    return *button.Find("Icon");
}

engine::Node& CaptionedButton(engine::Node& parent, std::string name, std::string_view icon, std::string caption,
                              engine::Vec3 position, float scale, int depth) {
    engine::Node& slot = parent.AddChild(name + "Slot");
    engine::Node& button = RoundButton(slot, name, icon, position, scale, depth);
    // Under the face, clear of its base at any scale.
    const float below = layout::kRoundButtonSize * 0.5f * scale + kCaptionGap;
    Label(slot, {.name = name + "Label",
                 .text = std::move(caption),
                 .position = position + Px(0, below),
                 .size = {kCaptionWidth, kCaptionHeight},
                 .style = ButtonLabel(kCaptionFontSize),
                 .depth = depth + 2});
    return button;
}

engine::Node& PillButton(engine::Node& parent, std::string name, std::string text, engine::Vec3 position, float scale,
                         int depth) {
    engine::Node& node = ButtonNode(parent, std::move(name), position, scale);
    engine::LabelWidget& label = Label(node, {.name = "Label",
                                              .text = std::move(text),
                                              .position = Px(0, -kPillLabelRise),
                                              .size = {kPillLabelWidth, kPillLabelHeight},
                                              .style = ButtonLabel(kPillFontSize),
                                              .depth = depth + 1});
    AddFace(node, layout::kPillButton, layout::kPillButtonPressed, {}, layout::kPillWidth, layout::kPillHeight, depth,
            label.node());
    return node;
}

engine::Node& IconButton(engine::Node& parent, std::string name, std::string_view icon, engine::Vec3 position, int size,
                         int depth) {
    engine::Node& node = ButtonNode(parent, std::move(name), position, 1);
    AddButton(node, AddSprite(node, icon, {size, size}, depth), {}, {});
    return node;
}

}  // namespace scene
