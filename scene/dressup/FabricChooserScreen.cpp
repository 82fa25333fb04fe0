// The fabric chooser (state FabricChooser): the room, the chosen dress large in the middle on its
// hanger, the colour swatches in two columns on its left and the print swatches in two columns on
// its right, each a round button with a disc of the fabric on its face, a glow behind the chosen
// one of each row with a tick on it, the next button under the prints and the in-game menus.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/dressup/FabricAhead.h"
#include "game/dressup/FabricChooserPanel.h"
#include "scene/Toolkit.h"
#include "scene/menus/SettingsMenu.h"
#include "scene/sewing/GamePlayScreen.h"

namespace scene {
namespace {

using Panel = game::FabricChooserPanel;

constexpr engine::Vec2 kTitleAt = {960, 96};
constexpr engine::Vec2 kDressAt = {960, 590};
constexpr float kDressScale = 1.22f;
constexpr int kDressWidth = 500, kDressHeight = 640;
// The first swatch of each row; the others follow down two columns.
constexpr engine::Vec2 kColoursAt = {420, 300}, kPrintsAt = {1320, 300};
constexpr float kColumnPitch = 190, kRowPitch = 190;
constexpr float kSwatchScale = 0.9f;  // a 162 px face
constexpr std::string_view kSwatch = "Fabric/Swatch";
constexpr int kSwatchPx = 120;
constexpr int kGlowPx = 220;
// The tick on the chosen swatch's upper right, in the swatch's own pixels.
constexpr engine::Vec2 kTickAt = {62, -62};
constexpr int kTickPx = 72;
constexpr engine::Vec2 kNextAt = {1500, 920};

constexpr int kDressDepth = 20, kGlowDepth = 30, kSwatchDepth = 40, kNextDepth = 60, kTitleDepth = 60;

struct Row {
    engine::Vec2 first;
    int count;
    std::vector<engine::Ref<engine::Node>> Panel::*swatches;
    std::vector<engine::Ref<engine::TextureWidget>> Panel::*discs;
    engine::Ref<engine::Node> Panel::*mark;
};

template <auto Handler>
void BuildRow(engine::Node& root, Panel& panel, std::string_view name, const Row& row) {
    engine::Node& group = root.AddChild(std::string(name));
    for (int i = 0; i < row.count; ++i) {
        const engine::Vec2 at = {row.first.x + static_cast<float>(i % 2) * kColumnPitch,
                                 row.first.y + static_cast<float>(i / 2) * kRowPitch};
        engine::Node& swatch = RoundButton(group, {.name = std::string(name) + std::to_string(i),
                                                   .position = Screen(at),
                                                   .scale = kSwatchScale,
                                                   .depth = kSwatchDepth});
        engine::Node& disc =
            Picture(RoundButtonIcon(swatch),
                    {.name = "Disc", .path = kSwatch, .size = {kSwatchPx, kSwatchPx}, .depth = kSwatchDepth + 1});
        OnClick<Handler>(swatch, panel, std::to_string(i));
        (panel.*row.swatches).emplace_back(&swatch);
        (panel.*row.discs).emplace_back(disc.GetComponent<engine::TextureWidget>());
    }
    // The glow is a child of the chosen swatch, so at its scale.
    constexpr int kGlowAtScale = static_cast<int>(kGlowPx / kSwatchScale);
    engine::Node& mark = Picture(group, {.name = std::string(name) + "Chosen",
                                         .path = "UI/Glow",
                                         .size = {kGlowAtScale, kGlowAtScale},
                                         .depth = kGlowDepth});
    Picture(mark, {.name = "Tick",
                   .path = "UI/TickBadge",
                   .position = Px(kTickAt.x, kTickAt.y),
                   .size = {kTickPx, kTickPx},
                   .depth = kSwatchDepth + 5});
    mark.SetActive(false);
    panel.*row.mark = &mark;
}

}  // namespace

engine::Node& BuildFabricChooserPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<Panel>(world, parent, "FabricChooserPanel");
    engine::Node& root = panel.node();
    Backdrop(root);
    Label(root, {.name = "Title",
                 .text = Tr("Pick a fabric"),
                 .position = Screen(kTitleAt),
                 .size = {760, 90},
                 .style = ButtonLabel(72),
                 .depth = kTitleDepth});

    engine::Node& dress = ChildAt(root, "Dress", Screen(kDressAt));
    dress.localScale = {kDressScale, kDressScale, 1};
    auto& picture = dress.AddComponent<engine::TextureWidget>();
    picture.SetSize(kDressWidth, kDressHeight);
    picture.depth = kDressDepth;
    panel.dressOnScreen = &picture;

    BuildRow<&Panel::OnColourClicked>(
        root, panel, "Colour",
        {kColoursAt, game::kFabricColours, &Panel::colourSwatches, &Panel::colourDiscs, &Panel::colourMark});
    BuildRow<&Panel::OnPrintClicked>(
        root, panel, "Print",
        {kPrintsAt, game::kFabricPrints, &Panel::printSwatches, &Panel::printDiscs, &Panel::printMark});

    engine::Node& next = RoundButton(
        root, {.name = "NextButton", .icon = "UI/Icons/Next", .position = Screen(kNextAt), .depth = kNextDepth});
    OnClick<&Panel::OnNextButtonClicked>(next, panel);
    BuildInGameMenus(world, root);
    // The sewing table comes next: its cloth in each choice she makes.
    panel.ahead = &FabricAhead(root, GamePlayFabrics());
    return root;
}

}  // namespace scene
