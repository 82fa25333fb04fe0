#pragma once
// How the fabrics look on the game's art: the eight fabric colours (0, each dress's own) in three
// tones, the print tiles, and, for every picture that shows a dress's cloth, which of its SVG
// colours are the cloth's main colour and shades. Registered with the World as the
// game::FabricPainter; the tables are read off the SVGs under assets/ (Dress/, Dressup/,
// Congratz/Dresses/ and the cloth of the sewing screens).
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "game/dressup/Fabric.h"

namespace engine {
struct Texture;
class World;
}  // namespace engine

namespace scene {

// A fabric colour's tones, 0xRRGGBB: the cloth, its shade and its highlight, and the print's
// motif and accent on it.
struct FabricTones {
    std::uint32_t main, shade, light, motif, accent;
};

// The seven colours a child may pick after the dress's own (index 0), in swatch order.
constexpr std::array<FabricTones, game::kFabricColours - 1> kFabricTones{{
    {0xFF5A64, 0xD93A4C, 0xFFA0A8, 0xFFFFFF, 0xFFD95C},  // red
    {0xFFA64D, 0xE57F1F, 0xFFCB94, 0xFFFFFF, 0xD93A4C},  // orange
    {0xFFE066, 0xEDB82E, 0xFFF0A8, 0xFFFFFF, 0xFF6F9F},  // yellow
    {0x8FD16A, 0x5FA844, 0xC4EBA8, 0xFFFFFF, 0xFFD95C},  // green
    {0x5CC8F0, 0x2E9BCF, 0xA8E4F8, 0xFFFFFF, 0xFFD95C},  // blue
    {0xB48CF0, 0x8A5FD0, 0xD8C4FA, 0xFFFFFF, 0xFFD95C},  // purple
    {0xFF9CCB, 0xE86AA5, 0xFFC8E2, 0xFFFFFF, 0x8A5FD0},  // pink
}};

// A dress's own tones as they stand in its art (light is 0 where the art has no highlight tone).
constexpr std::array<FabricTones, 9> kDressTones{{
    {0xFF8DBA, 0xE8649A, 0xFFB3D1, 0xFFFFFF, 0xFFD95C},  // 0: rose sundress (the heart pocket is the light)
    {0x9AD8FF, 0x5AAEEA, 0, 0xFFFFFF, 0xFFD95C},         // 1: sky puffed-sleeve dress
    {0xC4E77A, 0x97C94F, 0xE2F5B8, 0xFFFFFF, 0xFF8DBA},  // 2: lime tiered dress
    {0xA3EBCB, 0x62C9A1, 0, 0xFFFFFF, 0xFF8DBA},         // 3: mint sash dress (the sash stays rose)
    {0xC7A6F2, 0x9E7FD6, 0xE4D3FA, 0xFFFFFF, 0xFFD95C},  // 4: lilac collar dress
    {0xFFB27A, 0xF08C4E, 0, 0xFFFFFF, 0xE8649A},         // 5: apricot long-sleeved dress
    {0xFF6F7F, 0xE04860, 0xFFA3AD, 0xFFFFFF, 0xFFD95C},  // 6: cherry party dress
    {0xA8B4FF, 0x7C88E8, 0xD2D8FF, 0xFFFFFF, 0xFFD95C},  // 7: periwinkle ball gown
    {0xFFD95C, 0xF5B335, 0, 0xFFFFFF, 0xFF8DBA},         // 8: sunny princess gown (the front panel stays rose)
}};

class FabricArt final : public engine::Component, public game::FabricPainter {
public:
    static constexpr std::string_view kTypeName = "FabricArt";
    std::string_view TypeName() const override { return kTypeName; }

    // The tiles of prints 1 to 5 (Fabric/Prints/...); a missing one draws that print as none.
    std::array<std::shared_ptr<const engine::Texture>, game::kFabricPrints> tiles;

    engine::Repaint Paint(std::string_view picture, int dress, game::Fabric fabric) const override;
    engine::Color MainColour(int dress, int colour) const override;
    // The tones of fabric colour `colour` on dress `dress` (0: the dress's own).
    static FabricTones Tones(int dress, int colour);

protected:
    void Awake() override;
};

// Adds the painter to `node`, loads its tiles and registers it with the World.
FabricArt& AddFabricArt(engine::World& world, engine::Node& node);

}  // namespace scene
