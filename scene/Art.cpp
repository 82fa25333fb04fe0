#include "scene/Art.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"

namespace scene {

namespace {

template <class W>
W& AddWidget(engine::Node& node, int width, int height, int depth) {
    auto& widget = node.AddComponent<W>();
    widget.SetSize(width, height);
    widget.depth = depth;
    return widget;
}

}  // namespace

engine::TextureWidget& AddPicture(engine::Node& node, std::string_view path, int width, int height, int depth) {
    auto& picture = AddWidget<engine::TextureWidget>(node, width, height, depth);
    picture.SetTexture(path);
    return picture;
}

engine::SpriteWidget& AddSprite(engine::Node& node, std::string_view sprite, int width, int height, int depth) {
    auto& picture = AddWidget<engine::SpriteWidget>(node, width, height, depth);
    picture.SetSpriteName(sprite);
    return picture;
}

engine::Node& Picture(engine::Node& parent, std::string name, std::string_view path, engine::Vec3 position, int width,
                      int height, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    AddPicture(node, path, width, height, depth);
    return node;
}

engine::Node& Backdrop(engine::Node& root) {
    return Picture(root, "Backdrop", layout::kBackground, {}, layout::kScreenWidth, layout::kScreenHeight,
                   layout::kScreenDepth);
}

LabelStyle ButtonLabel(int fontSize) {
    return {fontSize, layout::kWhite, layout::kInk, 6, true};
}

LabelStyle CardText(int fontSize, bool bold) {
    return {fontSize, layout::kInk, nullptr, 0, bold};
}

LabelStyle TitleText(int fontSize) {
    return {fontSize, layout::kRoseShade, nullptr, 0, true};
}

engine::LabelWidget& Label(engine::Node& parent, std::string name, std::string text, engine::Vec3 position, int width,
                           int height, LabelStyle style, int depth) {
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

engine::TextureWidget& Gauge(engine::Node& node, std::string_view back, std::string_view fill, std::string_view frame,
                             int width, int height, int depth) {
    auto& filled = AddPicture(node, fill, width, height, depth + 1);
    filled.fillAmount = 0;
    Picture(node, "Back", back, {}, width, height, depth);
    Picture(node, "Frame", frame, {}, width, height, depth + 2);
    return filled;
}

engine::TextureWidget& AddVeil(engine::Node& node, int width, int depth) {
    auto& veil = node.AddComponent<engine::TextureWidget>();
    veil.solid = true;
    veil.color = layout::kVeil;
    veil.SetSize(width, layout::kScreenHeight);
    veil.depth = depth;
    return veil;
}

engine::Node& TouchBlocker(engine::Node& parent, int depth, bool dim) {
    engine::Node& node = parent.AddChild("TouchBlocker");
    // Twice the frame's width: a wide window shows more than its 1920 design pixels.
    constexpr int kWidth = layout::kScreenWidth * 2;
    AddVeil(node, kWidth, depth).solid = dim;
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kWidth, layout::kScreenHeight);
    return node;
}

engine::Node& PopupCard(engine::Node& root, int depth, CardSize size, float scale) {
    TouchBlocker(root, depth, /*dim=*/true);
    const bool large = size == CardSize::Large;
    engine::Node& frame = Picture(root, "Frame", large ? layout::kLargeFrame : layout::kPopupFrame, {},
                                  large ? layout::kLargeFrameWidth : layout::kPopupWidth,
                                  large ? layout::kLargeFrameHeight : layout::kPopupHeight, depth + 10);
    frame.localScale = {scale, scale, 1};
    return frame;
}

engine::TweenScale& Pulse(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float seconds) {
    auto& pulse = node.AddComponent<engine::TweenScale>();
    pulse.from = from;
    pulse.to = to;
    pulse.duration = seconds;
    pulse.curve = engine::Curve::EaseInOut;
    pulse.style = engine::TweenStyle::PingPong;
    return pulse;
}

engine::TweenScale& PopUp(engine::Node& node, engine::Vec3 from, float seconds, engine::Curve curve) {
    auto& pop = node.AddComponent<engine::TweenScale>();
    pop.from = from;
    pop.to = engine::Vec3::One();
    pop.duration = seconds;
    pop.curve = curve;
    pop.SetEnabled(false);
    node.localScale = from;
    return pop;
}

engine::TweenPosition& Glide(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float seconds,
                             engine::TweenStyle style, engine::Curve curve, bool waits) {
    auto& glide = node.AddComponent<engine::TweenPosition>();
    glide.from = from;
    glide.to = to;
    glide.duration = seconds;
    glide.curve = curve;
    glide.style = style;
    if (waits) glide.SetEnabled(false);
    return glide;
}

}  // namespace scene
