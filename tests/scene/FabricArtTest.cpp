// The fabric tables against the art they repaint: each dress's own tones are colours its pictures
// really paint on every screen, so a fabric's swaps and print find them, and the default fabric
// changes no picture.
#include "scene/FabricArt.h"

#include <gtest/gtest.h>

#include "engine/services/Resources.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Svg(const std::string& picture) {
    std::ifstream in(std::string(VELMIRA_ASSET_DIR) + "/" + picture + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    return Upper(text.str());
}

bool Paints(const std::string& svg, std::uint32_t colour) {
    return svg.find(fmt::format("\"#{:06X}\"", colour)) != std::string::npos;
}

TEST(FabricArtTest, EveryDressPaintsItsOwnTonesOnEveryScreenAndTheDefaultRepaintsNothing) {
    scene::FabricArt art;
    auto dots = std::make_shared<engine::Texture>();
    dots->path = "Fabric/Prints/Dots";
    dots->width = dots->height = 80;
    art.tiles[1] = dots;
    for (int dress = 0; dress < static_cast<int>(scene::kDressTones.size()); ++dress) {
        const scene::FabricTones& own = scene::kDressTones[static_cast<std::size_t>(dress)];
        for (const char* folder : {"Dress/", "Dressup/", "Congratz/Dresses/"}) {
            const std::string picture = folder + std::to_string(dress);
            const std::string svg = Svg(picture);
            ASSERT_FALSE(svg.empty()) << picture;
            EXPECT_TRUE(Paints(svg, own.main)) << picture << " has no main colour " << fmt::format("{:06X}", own.main);
            EXPECT_TRUE(Paints(svg, own.shade)) << picture << " has no shade " << fmt::format("{:06X}", own.shade);
            if (own.light) {
                EXPECT_TRUE(Paints(svg, own.light)) << picture << " has no highlight";
            }
            EXPECT_TRUE(art.Paint(picture, dress, {}).empty()) << picture;
            // The other dresses' own colours may be trims here, never the colour that takes a print.
            const engine::Repaint dotted = art.Paint(picture, dress, {0, 1});
            ASSERT_TRUE(dotted.print) << picture;
            EXPECT_EQ(dotted.print->on, own.main) << picture;
        }
    }
    for (const char* cloth : {"Sewing/Cloth", "Sewing/ClothStripTop", "Machine/Cloth", "Machine/ClothPlaced",
                              "Machine/StitchCloth", "Machine/StitchClothTop", "Machine/StitchClothBottom"}) {
        const engine::Repaint repaint = art.Paint(cloth, 3, {2, 0});
        ASSERT_FALSE(repaint.swaps.empty()) << cloth;
        EXPECT_TRUE(Paints(Svg(cloth), repaint.swaps.front().from)) << cloth << " has no cloth face";
    }
    EXPECT_TRUE(art.Paint("Shoes/2", 3, {2, 3}).empty()) << "only cloth takes a fabric";
}

}  // namespace
