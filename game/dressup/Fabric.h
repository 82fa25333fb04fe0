#pragma once
// The fabric she chose for a dress: one of kFabricColours colours (0 is the dress's own) and one
// of kFabricPrints prints (0 is none, then dots, stripes, hearts, stars, flowers). The default,
// {0, 0}, draws every picture exactly as the dress's own art. The choice is kept per dress in
// the preferences under "FabricColour_<dress>" and "FabricPrint_<dress>" (integers); a missing
// key is the default, a value out of range or of the wrong kind is logged and read as the
// default. A fabric never unlocks anything.
//
// How a fabric looks on a picture is the art's business: the scene registers a FabricPainter
// with the World, and the screens ask it for each picture of a dress they show.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Repaint.h"

namespace engine {
class Logger;
class PrefsStore;
class TextureWidget;
class World;
}  // namespace engine

namespace game {

constexpr int kFabricColours = 8;
constexpr int kFabricPrints = 6;

struct Fabric {
    int colour = 0;
    int print = 0;
    bool IsDefault() const { return colour == 0 && print == 0; }
    friend bool operator==(const Fabric&, const Fabric&) = default;
};

std::string FabricColourKey(int dress);
std::string FabricPrintKey(int dress);

Fabric LoadFabric(const engine::PrefsStore& prefs, engine::Logger& log, int dress);
// Writes both keys (readable at once); the caller saves the store when the choice is final.
void StoreFabric(engine::PrefsStore& prefs, int dress, Fabric fabric);

// The scene's knowledge of the art: which colours of a picture make a dress's cloth, and how
// each fabric repaints them.
class FabricPainter {
public:
    virtual ~FabricPainter() = default;
    // The repaint of `picture` (a resource path: "Dressup/3", "Sewing/Cloth") showing `fabric` on
    // dress `dress`; empty for the default fabric or a picture that shows no cloth.
    virtual engine::Repaint Paint(std::string_view picture, int dress, Fabric fabric) const = 0;
    // The fabric's main colour (the thread of its stitches, a colour swatch).
    virtual engine::Color MainColour(int dress, int colour) const = 0;

protected:
    FabricPainter() = default;
    FabricPainter(const FabricPainter&) = default;
    FabricPainter& operator=(const FabricPainter&) = default;
};

// The stored fabric of a dress; the default without a preference store.
Fabric StoredFabric(engine::World& world, int dress);
// The widget's picture drawn in `fabric` as dress `dress` (no repaint without a painter).
void ShowFabric(engine::World& world, engine::TextureWidget& widget, int dress, Fabric fabric);
// The same with the dress's stored fabric.
void ShowStoredFabric(engine::World& world, engine::TextureWidget& widget, int dress);

}  // namespace game
