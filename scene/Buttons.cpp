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

engine::Node& ButtonNode(engine::Node& parent, const ButtonDef& def) {
    engine::Node& node = parent.AddChild(def.name);
    node.localPosition = def.position;
    node.localScale = {def.scale, def.scale, 1};
    return node;
}

// The touch area over `look`, centred at `centre`, and the button that swaps its sprite while
// pressed.
engine::Button& AddButton(engine::Node& node, engine::SpriteWidget& look, std::string_view pressed,
                          engine::Vec3 centre) {
    auto& collider = node.AddComponent<engine::BoxCollider>();
    // The size is read from the sprite, so `look` must have been sized before this call; AddSprite
    // does that.
    engine::FitColliderToPixels(collider, static_cast<float>(look.width()), static_cast<float>(look.height()));
    // The collider is on the button's node but `look` may be on a child, so the child's offset is
    // repeated here to keep the touch area over the picture.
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

engine::Node& RoundButton(engine::Node& parent, const ButtonDef& def) {
    engine::Node& node = ButtonNode(parent, def);
    engine::Node& onFace = node.AddChild("Icon");
    if (!def.icon.empty()) AddSprite(onFace, def.icon, {layout::kIconSize, layout::kIconSize}, def.depth + 1);
    AddFace(node, layout::kRoundButton, layout::kRoundButtonPressed, Px(0, kRoundFaceDrop), layout::kRoundButtonSize,
            layout::kRoundButtonSize, def.depth, onFace);
    return node;
}

engine::Node& RoundButtonIcon(engine::Node& button) {
    return *button.Find("Icon");
}

engine::Node& CaptionedButton(engine::Node& parent, const ButtonDef& def) {
    engine::Node& slot = parent.AddChild(def.name + "Slot");
    engine::Node& button = RoundButton(slot, def);
    // Under the face, clear of its base at any scale.
    const float below = layout::kRoundButtonSize * 0.5f * def.scale + kCaptionGap;
    Label(slot, {.name = def.name + "Label",
                 .text = def.text,
                 .position = def.position + Px(0, below),
                 .size = {kCaptionWidth, kCaptionHeight},
                 .style = ButtonLabel(kCaptionFontSize),
                 .depth = def.depth + 2});
    return button;
}

engine::Node& PillButton(engine::Node& parent, const ButtonDef& def) {
    engine::Node& node = ButtonNode(parent, def);
    engine::LabelWidget& label = Label(node, {.name = "Label",
                                              .text = def.text,
                                              .position = Px(0, -kPillLabelRise),
                                              .size = {kPillLabelWidth, kPillLabelHeight},
                                              .style = ButtonLabel(kPillFontSize),
                                              .depth = def.depth + 1});
    AddFace(node, layout::kPillButton, layout::kPillButtonPressed, {}, layout::kPillWidth, layout::kPillHeight,
            def.depth, label.node());
    return node;
}

engine::Node& IconButton(engine::Node& parent, const ButtonDef& def) {
    engine::Node& node = ButtonNode(parent, def);
    AddButton(node, AddSprite(node, def.icon, {layout::kIconSize, layout::kIconSize}, def.depth), {}, {});
    return node;
}

}  // namespace scene
