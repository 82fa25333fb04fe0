#include "scene/Art.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"

namespace scene {

namespace {

// Twice the frame's width: a wide window shows more than its 1920 design pixels.
constexpr int kVeilWidth = layout::kScreenWidth * 2;

template <class W>
W& AddWidget(engine::Node& node, Size size, int depth) {
    auto& widget = node.AddComponent<W>();
    widget.SetSize(size.width, size.height);
    widget.depth = depth;
    return widget;
}

engine::Node& NewChild(engine::Node& parent, std::string name, engine::Vec3 position) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    return node;
}

}  // namespace

engine::TextureWidget& AddPicture(engine::Node& node, std::string_view path, Size size, int depth) {
    auto& picture = AddWidget<engine::TextureWidget>(node, size, depth);
    picture.SetTexture(path);
    return picture;
}

engine::SpriteWidget& AddSprite(engine::Node& node, std::string_view sprite, Size size, int depth) {
    auto& picture = AddWidget<engine::SpriteWidget>(node, size, depth);
    picture.SetSpriteName(sprite);
    return picture;
}

engine::Node& Picture(engine::Node& parent, const PictureDef& def) {
    engine::Node& node = NewChild(parent, def.name, def.position);
    AddPicture(node, def.path, def.size, def.depth);
    return node;
}

engine::Node& Backdrop(engine::Node& root) {
    return Picture(root, {.name = "Backdrop",
                          .path = layout::kBackground,
                          .size = {layout::kScreenWidth, layout::kScreenHeight},
                          .depth = layout::kScreenDepth});
}

LabelStyle ButtonLabel(int fontSize) {
    return {fontSize, layout::kWhite, layout::kInk, 6, true};
}

LabelStyle CardText(int fontSize) {
    return {fontSize, layout::kInk, nullptr, 0, false};
}

LabelStyle BoldCardText(int fontSize) {
    return {fontSize, layout::kInk, nullptr, 0, true};
}

LabelStyle TitleText(int fontSize) {
    return {fontSize, layout::kRoseShade, nullptr, 0, true};
}

engine::LabelWidget& Label(engine::Node& parent, const LabelDef& def) {
    auto& label = NewChild(parent, def.name, def.position).AddComponent<engine::LabelWidget>();
    label.text = def.text;
    label.fontSize = def.style.fontSize;
    label.bold = def.style.bold;
    label.color = engine::Color::Hex(def.style.color);
    if (def.style.outline) {
        label.outlineColor = engine::Color::Hex(def.style.outline);
        label.outlineWidth = def.style.outlineWidth;
    }
    label.SetSize(def.size.width, def.size.height);
    label.depth = def.depth;
    return label;
}

engine::TextureWidget& Gauge(engine::Node& node, const GaugeDef& def) {
    auto& filled = AddPicture(node, def.fill, def.size, def.depth + 1);
    filled.fillAmount = 0;
    Picture(node, {.name = "Back", .path = def.back, .size = def.size, .depth = def.depth});
    Picture(node, {.name = "Frame", .path = def.frame, .size = def.size, .depth = def.depth + 2});
    return filled;
}

engine::TextureWidget& AddVeil(engine::Node& node, int depth) {
    auto& veil = node.AddComponent<engine::TextureWidget>();
    veil.solid = true;
    veil.color = layout::kVeil;
    veil.SetSize(kVeilWidth, layout::kScreenHeight);
    veil.depth = depth;
    return veil;
}

engine::Node& TouchBlocker(engine::Node& parent, const BlockerDef& def) {
    engine::Node& node = parent.AddChild("TouchBlocker");
    AddVeil(node, def.depth).solid = def.dim;
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kVeilWidth, layout::kScreenHeight);
    return node;
}

engine::Node& PopupCard(engine::Node& root, int depth, CardSize size, float scale) {
    TouchBlocker(root, {.depth = depth, .dim = true});
    const bool large = size == CardSize::Large;
    engine::Node& frame = Picture(root, {.name = "Frame",
                                         .path = large ? layout::kLargeFrame : layout::kPopupFrame,
                                         .size = large ? Size{layout::kLargeFrameWidth, layout::kLargeFrameHeight}
                                                       : Size{layout::kPopupWidth, layout::kPopupHeight},
                                         .depth = depth + 10});
    frame.localScale = {scale, scale, 1};
    return frame;
}

engine::TweenScale& Pulse(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float seconds) {
    auto& pulse = node.AddComponent<engine::TweenScale>();
    pulse.from = from;
    pulse.to = to;
    pulse.duration = seconds;
    pulse.curve = engine::Curve::EaseInOut;
    // Running back from `to` to `from` lets the cycles join without a jump.
    pulse.style = engine::TweenStyle::PingPong;
    return pulse;
}

engine::TweenRotation& Rock(engine::Node& node, float degrees, float seconds) {
    auto& rock = node.AddComponent<engine::TweenRotation>();
    rock.from = {0, 0, -degrees};
    rock.to = {0, 0, degrees};
    rock.duration = seconds;
    rock.curve = engine::Curve::EaseInOut;
    rock.style = engine::TweenStyle::PingPong;
    return rock;
}

engine::TweenScale& PopUp(engine::Node& node, engine::Vec3 from, float seconds, engine::Curve curve) {
    auto& pop = node.AddComponent<engine::TweenScale>();
    pop.from = from;
    pop.to = engine::Vec3::One();
    pop.duration = seconds;
    pop.curve = curve;
    pop.SetEnabled(false);
    // The disabled tween doesn't move the node yet, so the starting scale is written by hand;
    // otherwise the node would stand at its old scale and jump when the tween began.
    node.localScale = from;
    return pop;
}

engine::TweenPosition& Glide(engine::Node& node, const GlideDef& def) {
    auto& glide = node.AddComponent<engine::TweenPosition>();
    glide.from = def.from;
    glide.to = def.to;
    glide.duration = def.seconds;
    glide.curve = def.curve;
    glide.style = def.style;
    if (def.waits) glide.SetEnabled(false);
    return glide;
}

}  // namespace scene
