#pragma once
// The plain pieces every screen is made of: pictures from the art folder, labels in the house
// style, veils, pop-up cards and the small tweens that bring them to life. Positions are world
// offsets from the parent (see Frame.h); sizes are design pixels and depths layers (Layout.h).
// A builder with more than a few settings takes a definition struct, filled by name:
//
//   Picture(root, {.name = "Logo", .path = layout::kLogo, .position = Px(0, -262), .size = {495, 198}, .depth = 11});
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/services/Translate.h"
#include "engine/tween/Tween.h"
#include "scene/Layout.h"

namespace engine {
class LabelWidget;
class Node;
class SpriteWidget;
class TextureWidget;
}  // namespace engine

namespace scene {

// Texts a player or parent reads: Tr("I agree"), and the rest of engine/services/Translate.h.
using engine::Fill;
using engine::Tr;
using engine::TrLater;
using engine::TrN;

// A size in design pixels.
struct Size {
    int width = 0, height = 0;
};

// The backdrop of a full screen: the room, the whole frame, behind everything.
engine::Node& Backdrop(engine::Node& root);

// A child node showing a picture at the given size.
struct PictureDef {
    std::string name{};
    std::string_view path{};  // under assets/, no extension
    engine::Vec3 position{};
    Size size{};
    int depth = 0;
};
engine::Node& Picture(engine::Node& parent, const PictureDef& def);
// The same picture on a node of its own making.
engine::TextureWidget& AddPicture(engine::Node& node, std::string_view path, Size size, int depth);
// A picture addressed by its sprite name, which a button or a menu may swap.
engine::SpriteWidget& AddSprite(engine::Node& node, std::string_view sprite, Size size, int depth);

struct LabelStyle {
    int fontSize = 48;
    const char* color = layout::kInk;
    const char* outline = nullptr;  // none
    int outlineWidth = 0;
    bool bold = true;
};
// White letters with the 6 px Ink outline: labels on buttons and on the backdrop.
LabelStyle ButtonLabel(int fontSize);
// Ink letters without an outline: text on the cream card of a pop-up, plain or bold.
LabelStyle CardText(int fontSize);
LabelStyle BoldCardText(int fontSize);
// Rose letters: a pop-up's title.
LabelStyle TitleText(int fontSize = layout::kTitleFontSize);

// A label on a child node, wrapped to its size's width and centred on the node.
struct LabelDef {
    std::string name{};
    std::string text{};
    engine::Vec3 position{};
    Size size{};
    LabelStyle style{};
    int depth = 0;
};
engine::LabelWidget& Label(engine::Node& parent, const LabelDef& def);

// A gauge on the node: its fill (empty, fillAmount 0) between a back and a frame picture, all of
// one size, the fill one layer above the back and the frame one above the fill. Returns the fill.
struct GaugeDef {
    std::string_view back{}, fill{}, frame{};
    Size size{};
    int depth = 0;  // of the back
};
engine::TextureWidget& Gauge(engine::Node& node, const GaugeDef& def);

// A plain rectangle of the ink veil on the node: the frame's height and twice its width, since a
// wide window shows more than the frame's 1920 design pixels.
engine::TextureWidget& AddVeil(engine::Node& node, int depth);
// Covers the whole frame at its depth: touches under a pop-up land here and go nowhere. A dim
// blocker veils the screen below.
struct BlockerDef {
    int depth = 0;
    bool dim = false;
};
engine::Node& TouchBlocker(engine::Node& parent, const BlockerDef& def);
// A pop-up's card on its root: the dimming blocker at `depth`, then the frame 10 layers above it.
// Returns the frame.
enum class CardSize { Small, Large };
engine::Node& PopupCard(engine::Node& root, int depth, CardSize size = CardSize::Small, float scale = 1);

// The node breathes between two scales, for ever.
engine::TweenScale& Pulse(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float seconds);
// The node rocks from `degrees` one way to as many the other, and back, for ever.
engine::TweenRotation& Rock(engine::Node& node, float degrees, float seconds);
// A scale tween from `from` to 1 that waits to be played; the node starts at `from`.
engine::TweenScale& PopUp(engine::Node& node, engine::Vec3 from, float seconds, engine::Curve curve);
// A position tween between two local positions.
struct GlideDef {
    engine::Vec3 from{}, to{};
    float seconds = 1;
    engine::TweenStyle style = engine::TweenStyle::Once;
    engine::Curve curve = engine::Curve::EaseInOut;
    bool waits = false;  // until it is played; otherwise it plays at once
};
engine::TweenPosition& Glide(engine::Node& node, const GlideDef& def);

}  // namespace scene
