/*
 * Turns design-pixel positions and sizes into nodes that carry widgets, colliders and buttons. The
 * builders add a child to the parent they are given, place it, attach its components and return a
 * reference to the node or label, which lives on in the parent's tree. The round and pill buttons
 * are put together from Picture and Label, with Px placing their parts around the button's own
 * centre. They come back without a handler, so the caller binds one afterwards, for instance
 * through OnClick.
 */
#include "scene/menus/MenuArt.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "scene/Layout.h"

namespace scene::menus {
namespace {

constexpr std::string_view kPill = "UI/ButtonPill";
// The icon sits on the upper part of the round face: the bottom 20 px are the button's base.
constexpr float kRoundFaceDrop = 10;
// Subtracted where it is used, because Px counts y downwards: Px(0, -8) lifts the text 8 px above
// the pill's centre.
constexpr float kPillLabelRise = 8;
constexpr int kPillLabelWidth = 340;
constexpr int kPillLabelHeight = 64;
constexpr int kPillFontSize = 52;

}  // namespace

engine::Vec3 Px(float x, float y) { return {x * engine::kWorldPerDesignPixel, -y * engine::kWorldPerDesignPixel, 0}; }

// Screen(330, 120) becomes Px(-630, -420), left of and above the centre of the 1920 x 1080 frame.
// The result only lands there under a parent that is itself centred on the frame and not scaled.
engine::Vec3 Screen(float x, float y) {
    return Px(x - layout::kScreenWidth * 0.5f, y - layout::kScreenHeight * 0.5f);
}

engine::Node& Picture(engine::Node& parent, std::string name, std::string_view path, engine::Vec3 position,
                      int width, int height, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    auto& picture = node.AddComponent<engine::TextureWidget>();
    picture.SetTexture(path);
    picture.SetSize(width, height);
    picture.depth = depth;
    return node;
}

LabelStyle ButtonLabel(int fontSize) { return {fontSize, kWhite, kInk, 6, true}; }

// The null outline is what makes Label skip its outline settings; the width of 0 is then not read.
LabelStyle CardText(int fontSize, bool bold) { return {fontSize, kInk, nullptr, 0, bold}; }

engine::LabelWidget& Label(engine::Node& parent, std::string name, std::string text, engine::Vec3 position,
                           int width, int height, LabelStyle style, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    auto& label = node.AddComponent<engine::LabelWidget>();
    label.text = std::move(text);
    label.fontSize = style.fontSize;
    label.bold = style.bold;
    label.color = engine::Color::Hex(style.color);
    if (style.outline) {
        label.outlineColor = engine::Color::Hex(style.outline);
        label.outlineWidth = style.outlineWidth;
    }
    label.SetSize(width, height);
    label.depth = depth;
    return label;
}

// The given position is the icon's centre, not the face's. The face hangs 10 px lower on a child,
// so at scale 1 it reaches from 80 px above that position to 100 px below it.
engine::Node& RoundButton(engine::Node& parent, std::string name, std::string_view icon, engine::Vec3 position,
                          float scale, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    node.localScale = {scale, scale, 1};
    Picture(node, "Face", layout::kRoundButton, Px(0, kRoundFaceDrop), kRoundButtonSize, kRoundButtonSize, depth);
    // With no icon the button's own node gets no TextureWidget, which leaves the caller to add
    // pictures of its own, as a sound button with two states does.
    if (!icon.empty()) {
        auto& picture = node.AddComponent<engine::TextureWidget>();
        picture.SetTexture(icon);
        picture.SetSize(kIconSize, kIconSize);
        // One above the face, so a round button takes up two depths. Anything meant to cover it
        // has to start at depth + 2 or higher.
        picture.depth = depth + 1;
    }
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kRoundButtonSize, kRoundButtonSize);
    // The touch area follows the lowered face; centred on the node it would miss the bottom 10 px.
    collider.center = Px(0, kRoundFaceDrop);
    node.AddComponent<engine::Button>();
    return node;
}

engine::Node& PillButton(engine::Node& parent, std::string name, std::string text, engine::Vec3 position,
                         float scale, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    node.localScale = {scale, scale, 1};
    auto& face = node.AddComponent<engine::TextureWidget>();
    face.SetTexture(kPill);
    face.SetSize(kPillWidth, kPillHeight);
    face.depth = depth;
    Label(node, "Label", std::move(text), Px(0, -kPillLabelRise), kPillLabelWidth, kPillLabelHeight,
          ButtonLabel(kPillFontSize), depth + 1);
    // No offset is needed here: the pill's face sits on the button's own node, where the round
    // button keeps its face on a child.
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kPillWidth, kPillHeight);
    node.AddComponent<engine::Button>();
    return node;
}

void OnClick(engine::Node& button, engine::Component& handler, std::string method, std::string argument) {
    // The node must already carry a Button, as those from RoundButton and PillButton do. The
    // method is given as text, so the compiler does not notice when a handler is renamed.
    button.GetComponent<engine::Button>()->Bind(handler, std::move(method), std::move(argument));
}

engine::Node& TouchBlocker(engine::Node& parent, int depth, bool dim) {
    engine::Node& node = parent.AddChild("TouchBlocker");
    // Twice the frame's width: a wide window shows more than its 1920 design pixels.
    constexpr int kWidth = layout::kScreenWidth * 2;
    auto& veil = node.AddComponent<engine::TextureWidget>();
    veil.solid = dim;
    veil.color = layout::kVeil;
    veil.SetSize(kWidth, layout::kScreenHeight);
    veil.depth = depth;
    // Added whatever `dim` says, so touches are held back even when the screen below is not
    // veiled.
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kWidth, layout::kScreenHeight);
    return node;
}

}  // namespace scene::menus
