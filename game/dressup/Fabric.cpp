#include "game/dressup/Fabric.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/ui/Widget.h"

namespace game {
namespace {

// The stored number under `key`, or 0 when it is missing or not one of `count`.
int Read(const engine::PrefsStore& prefs, engine::Logger& log, const std::string& key, int count) {
    if (!prefs.HasKey(key)) return 0;
    // A string where an integer belongs reads as the sentinel (and PrefsStore logs the kind).
    constexpr int kNotANumber = -1;
    const int value = prefs.GetInt(key, kNotANumber);
    if (value >= 0 && value < count) return value;
    log.Warning("Fabric: " + key + " holds no fabric we know (" + prefs.GetString(key, std::to_string(value)) +
                "); the dress keeps its own");
    return 0;
}

}  // namespace

std::string FabricColourKey(int dress) {
    return "FabricColour_" + std::to_string(dress);
}

std::string FabricPrintKey(int dress) {
    return "FabricPrint_" + std::to_string(dress);
}

Fabric LoadFabric(const engine::PrefsStore& prefs, engine::Logger& log, int dress) {
    return {Read(prefs, log, FabricColourKey(dress), kFabricColours),
            Read(prefs, log, FabricPrintKey(dress), kFabricPrints)};
}

void StoreFabric(engine::PrefsStore& prefs, int dress, Fabric fabric) {
    prefs.SetInt(FabricColourKey(dress), fabric.colour);
    prefs.SetInt(FabricPrintKey(dress), fabric.print);
}

Fabric StoredFabric(engine::World& world, int dress) {
    const engine::PrefsStore* prefs = world.services().prefs;
    if (!prefs || !world.services().log) return {};
    return LoadFabric(*prefs, *world.services().log, dress);
}

void ShowFabric(engine::World& world, engine::TextureWidget& widget, int dress, Fabric fabric) {
    const FabricPainter* painter = world.FindService<FabricPainter>();
    const auto& texture = widget.texture();
    widget.repaint = painter && texture ? painter->Paint(texture->path, dress, fabric) : engine::Repaint{};
}

void ShowStoredFabric(engine::World& world, engine::TextureWidget& widget, int dress) {
    ShowFabric(world, widget, dress, StoredFabric(world, dress));
}

}  // namespace game
