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

engine::Node& ButtonNode(engine::Node& parent, std::string name, engine::Vec3 position, float scale) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    node.localScale = {scale, scale, 1};
    return node;
}

// The face, whose picture the button swaps while pressed, and what sinks with it.
engine::Button& AddFace(engine::Node& node, std::string_view normal, std::string_view pressed, engine::Vec3 at,
                        int width, int height, int depth, engine::Node& onFace) {
    engine::Node& face = node.AddChild("Face");
    face.localPosition = at;
    auto& sprite = face.AddComponent<engine::SpriteWidget>();
    sprite.SetSpriteName(normal);
    sprite.SetSize(width, height);
    sprite.depth = depth;
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, static_cast<float>(width), static_cast<float>(height));
    collider.center = at;
    auto& button = node.AddComponent<engine::Button>();
    button.target = &sprite;
    button.normalSprite = std::string(normal);
    button.pressedSprite = std::string(pressed);
    button.sinking = &onFace;
    button.sinkOffset = Px(0, layout::kButtonSink);
    return button;
}

}  // namespace

engine::Node& RoundButton(engine::Node& parent, std::string name, std::string_view icon, engine::Vec3 position,
                          float scale, int depth) {
    engine::Node& node = ButtonNode(parent, std::move(name), position, scale);
    engine::Node& onFace = node.AddChild("Icon");
    if (!icon.empty()) {
        auto& picture = onFace.AddComponent<engine::SpriteWidget>();
        picture.SetSpriteName(icon);
        picture.SetSize(layout::kIconSize, layout::kIconSize);
        picture.depth = depth + 1;
    }
    AddFace(node, layout::kRoundButton, layout::kRoundButtonPressed, Px(0, kRoundFaceDrop), layout::kRoundButtonSize,
            layout::kRoundButtonSize, depth, onFace);
    return node;
}

engine::Node& RoundButtonIcon(engine::Node& button) { return *button.Find("Icon"); }

engine::Node& PillButton(engine::Node& parent, std::string name, std::string text, engine::Vec3 position,
                         float scale, int depth) {
    engine::Node& node = ButtonNode(parent, std::move(name), position, scale);
    engine::LabelWidget& label = Label(node, "Label", std::move(text), Px(0, -kPillLabelRise), kPillLabelWidth,
                                       kPillLabelHeight, ButtonLabel(kPillFontSize), depth + 1);
    AddFace(node, layout::kPillButton, layout::kPillButtonPressed, {}, layout::kPillWidth, layout::kPillHeight, depth,
            label.node());
    return node;
}

engine::Node& IconButton(engine::Node& parent, std::string name, std::string_view icon, engine::Vec3 position,
                         int size, int depth) {
    engine::Node& node = ButtonNode(parent, std::move(name), position, 1);
    auto& sprite = node.AddComponent<engine::SpriteWidget>();
    sprite.SetSpriteName(icon);
    sprite.SetSize(size, size);
    sprite.depth = depth;
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, static_cast<float>(size), static_cast<float>(size));
    auto& button = node.AddComponent<engine::Button>();
    button.target = &sprite;
    button.normalSprite = std::string(icon);
    return node;
}

}  // namespace scene
