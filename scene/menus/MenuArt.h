#pragma once
// Building blocks of the menu screens: pictures, labels, round and pill buttons, the veil that
// holds touches away from the screen under a pop-up. Positions are design pixels of the
// 1920 x 1080 frame, as offsets from the parent's centre (x to the right, y down).
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Component;
class LabelWidget;
class Node;
class TextureWidget;
}  // namespace engine

namespace scene::menus {

// Native sizes of the shared art (assets/STYLE.md).
constexpr int kRoundButtonSize = 180;
constexpr int kPillWidth = 420;
constexpr int kPillHeight = 140;
constexpr int kIconSize = 120;

// Colours of the palette the menus use.
inline constexpr const char* kInk = "#4E2F55";
inline constexpr const char* kRoseShade = "#E8649A";
inline constexpr const char* kWhite = "#FFFFFF";

// An offset of (x, y) design pixels (y down) in world units (y up).
engine::Vec3 Px(float x, float y);
// A point of the frame given from its top-left corner, as an offset from the frame's centre.
engine::Vec3 Screen(float x, float y);

// A child node at `position` showing a picture at the given size.
engine::Node& Picture(engine::Node& parent, std::string name, std::string_view path, engine::Vec3 position,
                      int width, int height, int depth);

struct LabelStyle {
    int fontSize = 48;
    const char* color = kInk;
    const char* outline = nullptr;  // none
    int outlineWidth = 0;
    bool bold = true;
};
// White letters with the 6 px Ink outline: labels on buttons and on the backdrop.
LabelStyle ButtonLabel(int fontSize);
// Ink letters without an outline: text on the cream card of a pop-up.
LabelStyle CardText(int fontSize, bool bold = false);

// A label wrapped to `width` design pixels and centred on its node.
engine::LabelWidget& Label(engine::Node& parent, std::string name, std::string text, engine::Vec3 position,
                           int width, int height, LabelStyle style, int depth);

// A round button (the whole 180 px canvas is its touch area) with an icon on its face; no icon
// when `icon` is empty. The icon sits on the button's own node, the face on a child.
engine::Node& RoundButton(engine::Node& parent, std::string name, std::string_view icon, engine::Vec3 position,
                          float scale, int depth);
// A pill button with a label on its face.
engine::Node& PillButton(engine::Node& parent, std::string name, std::string text, engine::Vec3 position,
                         float scale, int depth);
// Binds a button's click to a handler of a component, with the handler's argument.
void OnClick(engine::Node& button, engine::Component& handler, std::string method, std::string argument = {});

// Covers the whole frame at `depth`: touches under a pop-up land here and go nowhere. With `dim`
// the screen below is veiled.
engine::Node& TouchBlocker(engine::Node& parent, int depth, bool dim);

}  // namespace scene::menus
