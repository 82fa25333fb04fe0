#pragma once
// The plain pieces every screen is made of: pictures from the art folder, labels in the house
// style, veils, pop-up cards and the small tweens that bring them to life. Positions are world
// offsets from the parent (see Frame.h); sizes are design pixels and depths layers (Layout.h).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "scene/Layout.h"

namespace engine {
class LabelWidget;
class Node;
class SpriteWidget;
class TextureWidget;
}  // namespace engine

namespace scene {

// The backdrop of a full screen: the room, the whole frame, behind everything.
engine::Node& Backdrop(engine::Node& root);
// A child node at `position` showing a picture at the given size.
engine::Node& Picture(engine::Node& parent, std::string name, std::string_view path, engine::Vec3 position, int width,
                      int height, int depth);
// The same picture on a node of its own making.
engine::TextureWidget& AddPicture(engine::Node& node, std::string_view path, int width, int height, int depth);
// A picture addressed by its sprite name, which a button or a menu may swap.
engine::SpriteWidget& AddSprite(engine::Node& node, std::string_view sprite, int width, int height, int depth);

struct LabelStyle {
    int fontSize = 48;
    const char* color = layout::kInk;
    const char* outline = nullptr;  // none
    int outlineWidth = 0;
    bool bold = true;
};
// White letters with the 6 px Ink outline: labels on buttons and on the backdrop.
LabelStyle ButtonLabel(int fontSize);
// Ink letters without an outline: text on the cream card of a pop-up.
LabelStyle CardText(int fontSize, bool bold = false);
// Rose letters: a pop-up's title.
LabelStyle TitleText(int fontSize = layout::kTitleFontSize);

// A label wrapped to `width` design pixels and centred on its node.
engine::LabelWidget& Label(engine::Node& parent, std::string name, std::string text, engine::Vec3 position, int width,
                           int height, LabelStyle style, int depth);

// A gauge on the node: its fill (empty, fillAmount 0) between a back and a frame picture, all of
// one size. Returns the fill.
engine::TextureWidget& Gauge(engine::Node& node, std::string_view back, std::string_view fill, std::string_view frame,
                             int width, int height, int depth);

// A plain rectangle of the ink veil, `width` wide and the frame's height, on the node.
engine::TextureWidget& AddVeil(engine::Node& node, int width, int depth);
// Covers the whole frame at `depth`: touches under a pop-up land here and go nowhere. With `dim`
// the screen below is veiled.
engine::Node& TouchBlocker(engine::Node& parent, int depth, bool dim);
// A pop-up's card on its root: the dimming blocker at `depth`, then the frame 10 layers above it.
// Returns the frame.
enum class CardSize { Small, Large };
engine::Node& PopupCard(engine::Node& root, int depth, CardSize size = CardSize::Small, float scale = 1);

// The node breathes between two scales, for ever.
engine::TweenScale& Pulse(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float seconds);
// A scale tween from `from` to 1 that waits to be played; the node starts at `from`.
engine::TweenScale& PopUp(engine::Node& node, engine::Vec3 from, float seconds, engine::Curve curve);
// A position tween between two local positions; plays at once unless `waits`.
engine::TweenPosition& Glide(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float seconds,
                             engine::TweenStyle style, engine::Curve curve = engine::Curve::EaseInOut,
                             bool waits = false);

}  // namespace scene
