#include "game/sewing/DressTint.h"

#include <string>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/Fabric.h"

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

namespace {

int DressBeingMade(engine::Component& who) {
    GameManager* gm = Singleton<GameManager>::Instance(who.world());
    return gm ? gm->dressSelectionIndex : 0;
}

}  // namespace

void DressCloths(engine::Component& who, const std::vector<engine::Ref<engine::TextureWidget>>& cloths,
                 engine::Color own) {
    const int dress = DressBeingMade(who);
    const Fabric fabric = StoredFabric(who.world(), dress);
    for (const auto& cloth : cloths) {
        if (!cloth) continue;
        ShowFabric(who.world(), *cloth, dress, fabric);
        cloth->color = cloth->repaint.empty() ? own : engine::Color{1, 1, 1, 1};
    }
}

engine::Color ThreadColour(engine::Component& who, engine::Color own) {
    const int dress = DressBeingMade(who);
    const Fabric fabric = StoredFabric(who.world(), dress);
    const FabricPainter* painter = who.world().FindService<FabricPainter>();
    return fabric.colour == 0 || !painter ? own : painter->MainColour(dress, fabric.colour);
}

}  // namespace game
