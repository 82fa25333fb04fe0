#pragma once
// The game's buttons. Round: the 180 px face with a 120 px icon on it, the whole canvas its touch
// area. Pill: the 420 x 140 face with a label. Pressed, the face shows its pressed picture and
// the icon or label sinks with it. Icon buttons are the icon alone (the corner menu's), a sprite
// named by the icon so a menu can swap it. Positions are world offsets from the parent.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace scene {

// A button of any of the kinds below; each reads the fields its kind has.
struct ButtonDef {
    std::string name{};
    std::string_view icon{};  // round, captioned and icon buttons
    std::string text{};       // a pill's label, a captioned button's caption
    engine::Vec3 position{};
    float scale = 1;
    int depth = 0;
};

// With an empty icon the face is bare: put pictures under RoundButtonIcon(button) instead.
engine::Node& RoundButton(engine::Node& parent, const ButtonDef& def);
// The node that carries the round button's icon and sinks while the button is pressed.
engine::Node& RoundButtonIcon(engine::Node& button);
// A round button with its caption under it, both in a slot node "<name>Slot" (hiding the slot
// hides both). Returns the button; its parent is the slot.
engine::Node& CaptionedButton(engine::Node& parent, const ButtonDef& def);
engine::Node& PillButton(engine::Node& parent, const ButtonDef& def);
// The icon alone, at the icon size.
engine::Node& IconButton(engine::Node& parent, const ButtonDef& def);

// Binds a button's click to a described handler: OnClick<&MainMenuPanel::OnPlayButtonClicked>(play, panel).
template <auto Fn>
void OnClick(engine::Node& button, engine::MethodClass<Fn>& handler, std::string argument = {}) {
    button.GetComponent<engine::Button>()->Bind<Fn>(handler, std::move(argument));
}

}  // namespace scene
