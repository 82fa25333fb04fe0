#pragma once
// The sewing screens' cloth and thread pictures are near white and take the colour of the dress
// being made (GameManager::dressSelectionIndex) from a per-dress list set in the scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TextureWidget;
}

namespace game {

// The list's entry for the dress being made; null, and a warning naming `who`, when it has none.
const engine::Color* ColourOfChosenDress(engine::Component& who, const std::vector<engine::Color>& colours);

// Every widget of the list, in order, takes the colour; missing widgets are skipped.
void Tint(const std::vector<engine::Ref<engine::TextureWidget>>& widgets, engine::Color colour);

// The cloth pictures in the fabric stored for the dress being made: with the default, tinted
// `own` and nothing more; with another, their repaint carries its colour and print and their
// tint is white.
void DressCloths(engine::Component& who, const std::vector<engine::Ref<engine::TextureWidget>>& cloths,
                 engine::Color own);
// The colour of the stitches on that fabric: `own` for the dress's own colour.
engine::Color ThreadColour(engine::Component& who, engine::Color own);

}  // namespace game
