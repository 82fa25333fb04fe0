#include "game/sewing/DressTint.h"

#include <string>

#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"

namespace game {

const engine::Color* ColourOfChosenDress(engine::Component& who, const std::vector<engine::Color>& colours) {
    GameManager* gm = Singleton<GameManager>::Instance(who.world());
    const int index = gm ? gm->dressSelectionIndex : 0;
    if (index >= 0 && index < static_cast<int>(colours.size())) return &colours[static_cast<std::size_t>(index)];
    who.log().Warning(std::string(who.TypeName()) + ": no colour for dress " + std::to_string(index) +
                      "; the pictures keep theirs");
    return nullptr;
}

void Tint(const std::vector<engine::Ref<engine::TextureWidget>>& widgets, engine::Color colour) {
    for (const auto& widget : widgets)
        if (widget) widget->color = colour;
}

}  // namespace game
