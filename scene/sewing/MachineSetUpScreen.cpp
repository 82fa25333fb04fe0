#include "scene/sewing/MachineSetUpScreen.h"

#include "scene/sewing/StitchingScreen.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/sewing/MachineCloth.h"
#include "game/sewing/MachineThread.h"
#include "game/sewing/StitchMachine.h"
#include "game/sewing/StitchingPanel.h"
#include "scene/DressColours.h"
#include "scene/Toolkit.h"
#include "scene/menus/SettingsMenu.h"

namespace scene {
namespace {

using engine::Vec2;
using engine::Vec3;

// Layers, back to front.
constexpr int kTableDepth = 2, kSpotDepth = 4, kMachineDepth = 20, kPinDepth = 22, kClothDepth = 30, kSpoolDepth = 40,
              kHintDepth = 70;

constexpr Vec2 kTable = {960, 720};         // Sewing/Table, 1920 x 720, its top at y 360
constexpr Vec2 kMachineSpot = {1000, 670};  // the dashed outline of the machine's bed
constexpr Vec2 kTarget = {1000, 520};       // the "Machine" node: where the machine stands
// Taken around kTarget, the box covers x 810 to 1190 and y 360 to 680, so the cloth's hint end
// (946, 639) and the spool pin (1119, 384) both lie inside it. Moving the target means checking
// those two points again.
constexpr int kTargetWidth = 380, kTargetHeight = 320;
constexpr Vec2 kSpoolPin = {1119, 384};  // the target + (119, -136): the machine's pin

// A piece: where it rests, its picture and the part of it a finger takes.
struct Piece {
    std::string_view name;
    Vec2 rest;
    std::string_view picture;
    int touchWidth, touchHeight;
    int depth;
    Vec2 hintTo;  // where its hint's fingertip goes
};
constexpr Piece kMachine = {"StitchMachine", {490, 730}, "Machine/Machine", 440, 380, kMachineDepth, kTarget};
constexpr Piece kCloth = {"MachineCloth", {1500, 840}, "Machine/Cloth", 280, 190, kClothDepth, {946, 639}};
constexpr Piece kSpool = {"MachineThread", {1560, 560}, "Machine/Spool", 150, 170, kSpoolDepth, kSpoolPin};

// The pulse swells a piece by 6 percent across and down; z stays at 1.
constexpr Vec3 kPulseScale = {1.06f, 1.06f, 1};
constexpr float kPulseSeconds = 0.7f, kHintSeconds = 1.6f;

// A piece as a tool node with its pulse; `waits` leaves it untouchable and still until the piece
// before it hands over.
engine::Node& BuildPiece(engine::World& world, engine::Node& parent, const Piece& piece, bool waits) {
    engine::Node& node = ToolNode(parent, {.name = std::string(piece.name),
                                           .position = Screen(piece.rest) - parent.position(),
                                           .picture = world.services().resources->LoadTexture(piece.picture),
                                           .touch = {piece.touchWidth, piece.touchHeight},
                                           .depth = piece.depth});
    auto& pulse = Pulse(node, Vec3::One(), kPulseScale, kPulseSeconds);
    if (waits) {
        node.GetComponent<engine::BoxCollider>()->SetEnabled(false);
        pulse.SetEnabled(false);
    }
    return node;
}

engine::Node& BuildHint(engine::Node& parent, const Piece& piece, bool shown) {
    engine::Node& hint = DragHint(parent, {.name = std::string(piece.name) + "Hint",
                                           .from = Screen(piece.rest) - parent.position(),
                                           .to = Screen(piece.hintTo) - parent.position(),
                                           .seconds = kHintSeconds,
                                           .depth = kHintDepth});
    hint.SetActive(shown);
    return hint;
}

// Keeps the order of kDressColours, so a colour's index here is its index in that table.
std::vector<engine::Color> ClothColours() {
    std::vector<engine::Color> colours;
    for (const DressColour& c : kDressColours) colours.push_back(c.cloth);
    return colours;
}

constexpr std::string_view kClothPlaced = "Machine/ClothPlaced";

}  // namespace

std::vector<FabricLook> MachineSetUpFabrics() {
    // Both at their own size, as a tool piece is drawn.
    return {{kCloth.picture, {}}, {kClothPlaced, {}}};
}

engine::Node& BuildStitchingPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::StitchingPanel>(world, parent, "StitchingPanel");
    engine::Node& root = panel.node();

    Backdrop(root);
    Picture(root, {.name = "Table",
                   .path = "Sewing/Table",
                   .position = Screen(kTable),
                   .size = {1920, 720},
                   .depth = kTableDepth});
    Picture(root, {.name = "MachineSpot",
                   .path = "Machine/MachineSpot",
                   .position = Screen(kMachineSpot),
                   .size = {560, 140},
                   .depth = kSpotDepth});
    Target(root, {.name = "MachineTarget",
                  .tag = game::MachinePiece::kTargetTag,
                  .position = Screen(kTarget),
                  .size = {kTargetWidth, kTargetHeight}});
    engine::Node& pins = Picture(root, {.name = "SpoolPin",
                                        .path = "Machine/SpoolPin",
                                        .position = Screen(kSpoolPin),
                                        .size = {60, 80},
                                        .depth = kPinDepth});
    pins.SetActive(false);

    engine::Node& machine = BuildPiece(world, root, kMachine, false);
    engine::Node& cloth = BuildPiece(world, root, kCloth, true);
    engine::Node& spool = BuildPiece(world, root, kSpool, true);
    // The thread winding over the wood, on the same canvas; it takes the dress's colour.
    engine::Node& thread =
        Picture(spool, {.name = "Thread", .path = "Machine/SpoolThread", .size = {110, 140}, .depth = kSpoolDepth + 1});

    auto& machineStep = machine.AddComponent<game::StitchMachine>();
    auto& clothStep = cloth.AddComponent<game::MachineCloth>();
    auto& threadStep = spool.AddComponent<game::MachineThread>();
    machineStep.gesture = &BuildHint(root, kMachine, true);
    clothStep.gesture = &BuildHint(root, kCloth, false);
    threadStep.gesture = &BuildHint(root, kSpool, false);

    machineStep.machineOnScreen = world.services().resources->LoadTexture(kMachine.picture);
    machineStep.pins = &pins;
    machineStep.cloth = cloth.GetComponent<engine::BoxCollider>();
    machineStep.clothScale = cloth.GetComponent<engine::TweenScale>();
    machineStep.clothGesture = clothStep.gesture;
    clothStep.clotheOnScreen = world.services().resources->LoadTexture(kClothPlaced);
    clothStep.thread = spool.GetComponent<engine::BoxCollider>();
    clothStep.threadScale = spool.GetComponent<engine::TweenScale>();
    clothStep.threadGesture = threadStep.gesture;

    panel.objectsOnScreen = {cloth.GetComponent<engine::TextureWidget>(), thread.GetComponent<engine::TextureWidget>()};
    panel.clothColor = ClothColours();
    BuildInGameMenus(world, root);
    // The cloth placed on the machine later on this screen, and the stitching next.
    FabricAhead(root, MachineSetUpFabrics());
    FabricAhead(root, ClothStitchingFabrics());
    return root;
}

}  // namespace scene
