#include "game/dressup/FabricAhead.h"

#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/Fabric.h"

namespace game {

void FabricAhead::Refresh() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    const int dress = gm ? gm->dressSelectionIndex : 0;
    const Fabric fabric = StoredFabric(world(), dress);
    for (std::size_t i = 0; i < pictures.size() && i < paths.size(); ++i) {
        engine::TextureWidget* picture = pictures[i].get();
        if (!picture) continue;
        const std::string& path = paths[i];
        if (fabric.IsDefault()) {
            picture->SetTexture(std::shared_ptr<const engine::Texture>());
            picture->repaint = {};
            continue;
        }
        picture->SetTexture(path.ends_with('/') ? path + std::to_string(dress) : path);
        // A tool piece is drawn at its picture's own size.
        if (picture->width() == 0 || picture->height() == 0) picture->MakePixelPerfect();
        ShowFabric(world(), *picture, dress, fabric);
    }
}

void FabricAhead::Describe(engine::Describer& d) {
    d.Field("pictures", pictures);
    d.Field("paths", paths);
}

}  // namespace game
