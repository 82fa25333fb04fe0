#include "scene/FabricArt.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/services/Resources.h"
#include "engine/services/Services.h"
#include "scene/DressColours.h"

namespace scene {
namespace {

constexpr std::array<std::string_view, game::kFabricPrints> kTilePaths = {"",
                                                                          "Fabric/Prints/Dots",
                                                                          "Fabric/Prints/Stripes",
                                                                          "Fabric/Prints/Hearts",
                                                                          "Fabric/Prints/Stars",
                                                                          "Fabric/Prints/Flowers"};

// The colours of the sewing screens' cloth pictures (Sewing/Cloth*, Machine/*Cloth*): near white,
// tinted with the dress's colour. Repainted, each takes what that tint would make of it, and the
// print goes on the cloth's face.
constexpr std::array<std::uint32_t, 4> kClothColours = {0xF7F3F8, 0xFFFFFF, 0xE0D5E6, 0x4E2F55};
constexpr std::uint32_t kClothFace = 0xF7F3F8;
// The chooser's swatch: a white disc in an ink ring.
constexpr std::string_view kSwatch = "Fabric/Swatch";
constexpr std::uint32_t kSwatchFace = 0xFFFFFF;
// The tile colours meant to be swapped.
constexpr std::uint32_t kTileMotif = 0xFFFFFF, kTileAccent = 0xFFD95C;

enum class Kind { Dress, Cloth, Swatch };

// Which pictures show cloth, and how long one repeat of the print is on them, in the picture's
// canvas units: about a fifth of the dress's width, the same on every screen it is seen on. The
// machine's cloth lengths are 540 high, so a repeat of 60 joins them without a seam.
struct Surface {
    std::string_view prefix;
    Kind kind;
    float repeat;
};
constexpr std::array<Surface, 7> kSurfaces = {{
    {kSwatch, Kind::Swatch, 44},             // 120 x 120, the chooser's swatches: always in a fabric
    {"Dress/", Kind::Dress, 64},             // 500 x 640, on its hanger
    {"Congratz/Dresses/", Kind::Dress, 40},  // 320 x 320, a grid cell's close-up
    {"Dressup/", Kind::Dress, 52},           // 392 x 520, the dress's band of her canvas
    {"Sewing/Cloth", Kind::Cloth, 76},       // the cutting table's cloth and its strips
    {"Machine/StitchCloth", Kind::Cloth, 60},
    {"Machine/Cloth", Kind::Cloth, 36},  // the cloth carried to the machine, and placed there
}};

const Surface* SurfaceOf(std::string_view picture) {
    for (const Surface& s : kSurfaces)
        if (picture.starts_with(s.prefix)) return &s;
    return nullptr;
}

std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const std::uint32_t x = (a >> shift) & 0xFFu, y = (b >> shift) & 0xFFu;
        out |= ((x * y + 127) / 255) << shift;
    }
    return out;
}

int DressIndex(int dress) {
    return dress >= 0 && dress < static_cast<int>(kDressTones.size()) ? dress : -1;
}

}  // namespace

FabricTones FabricArt::Tones(int dress, int colour) {
    if (colour > 0 && colour < game::kFabricColours) return kFabricTones[static_cast<std::size_t>(colour - 1)];
    const int d = DressIndex(dress);
    return kDressTones[static_cast<std::size_t>(d < 0 ? 0 : d)];
}

engine::Color FabricArt::MainColour(int dress, int colour) const {
    return detail::Rgb(Tones(dress, colour).main);
}

engine::Repaint FabricArt::Paint(std::string_view picture, int dress, game::Fabric fabric) const {
    const Surface* surface = SurfaceOf(picture);
    if (!surface || DressIndex(dress) < 0) return {};
    if (fabric.IsDefault() && surface->kind != Kind::Swatch) return {};
    const FabricTones own = kDressTones[static_cast<std::size_t>(dress)];
    const FabricTones tones = Tones(dress, fabric.colour);
    engine::Repaint repaint;
    std::uint32_t face = own.main;
    if (surface->kind == Kind::Dress) {
        if (fabric.colour != 0) {
            repaint.swaps = {{own.main, tones.main}, {own.shade, tones.shade}};
            if (own.light != 0) repaint.swaps.push_back({own.light, tones.light});
        }
    } else if (surface->kind == Kind::Swatch) {
        repaint.swaps = {{kSwatchFace, tones.main}};
        face = kSwatchFace;
    } else {
        // The widget's tint is white once repainted: the swaps carry the colour.
        for (std::uint32_t c : kClothColours) repaint.swaps.push_back({c, Multiply(c, tones.main)});
        face = kClothFace;
    }
    const auto print = static_cast<std::size_t>(fabric.print);
    if (print > 0 && print < tiles.size() && tiles[print] && tiles[print]->width > 0)
        repaint.print = engine::Print{.tile = tiles[print],
                                      .swaps = {{kTileMotif, tones.motif}, {kTileAccent, tones.accent}},
                                      .on = face,
                                      .scale = surface->repeat / static_cast<float>(tiles[print]->width),
                                      .offset = {}};
    return repaint;
}

void FabricArt::Awake() {
    world().RegisterService<game::FabricPainter>(*this);
}

FabricArt& AddFabricArt(engine::World& world, engine::Node& node) {
    auto& art = node.AddComponent<FabricArt>();
    for (std::size_t i = 1; i < kTilePaths.size(); ++i)
        art.tiles[i] = world.services().resources->LoadTexture(kTilePaths[i]);
    return art;
}

}  // namespace scene
