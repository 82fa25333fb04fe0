#include "scene/sewing/GamePlayScreen.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/sewing/ChalkLines.h"
#include "game/sewing/GamePlay.h"
#include "game/sewing/Ironing.h"
#include "game/sewing/Pins.h"
#include "game/sewing/Scissor.h"
#include "game/sewing/SprayBottle.h"
#include "game/sewing/ToolController.h"
#include "scene/DressColours.h"
#include "scene/Toolkit.h"
#include "scene/menus/SettingsMenu.h"

namespace scene {
namespace {

using engine::Vec2;
using engine::Vec3;

// Layers of this screen, in front of the backdrop and behind the corner menu.
constexpr int kTableDepth = 2, kMatDepth = 4, kClothDepth = 10, kStripDepth = 11, kCreaseDepth = 12;
constexpr int kDotDepth = 13, kChalkLineDepth = 14, kCircleDepth = 20, kBarDepth = 30;
constexpr int kBoxDepth = 55, kToolDepth = 60, kSprayDepth = 66, kHintDepth = 70;

// A picture of the table by its canvas's top-left corner (assets/STYLE.md, "Tool screens").
struct Placed {
    std::string_view name, path;
    Vec2 topLeft;
    int width, height;
    Vec2 centre() const { return {topLeft.x + width * 0.5f, topLeft.y + height * 0.5f}; }
};
constexpr Placed kTable = {"Table", "Sewing/Table", {0, 360}, 1920, 720};
constexpr Placed kMat = {"CuttingMat", "Sewing/CuttingMat", {460, 410}, 1000, 600};
constexpr Placed kCloth = {"Cloth", "Sewing/Cloth", {618, 538}, 684, 366};
constexpr Placed kProgressBar = {"ProgressBar", "Sewing/ProgressBar", {660, 250}, 600, 110};
constexpr std::string_view kProgressFill = "Sewing/ProgressFill";

// A strip the cut lets fall: its picture, and how far its cut tween moves it.
struct Strip {
    Placed picture;
    Vec2 fall;
};
// In the order of GamePlay.cloths after the cloth; the cut tweens are named by edge below.
constexpr std::array<Strip, 4> kStrips = {{
    {{"StripTop", "Sewing/ClothStripTop", {554, 464}, 812, 94}, {0, -60}},
    {{"StripBottom", "Sewing/ClothStripBottom", {554, 872}, 812, 94}, {0, 40}},
    {{"StripLeft", "Sewing/ClothStripLeft", {554, 550}, 181, 330}, {-90, 30}},
    {{"StripRight", "Sewing/ClothStripRight", {1184, 550}, 182, 330}, {90, 30}},
}};
constexpr float kStripFallSeconds = 0.6f, kFadeSeconds = 0.5f;

// The silhouettes the iron smooths away, and the water dots the spray brings out.
struct Mark {
    std::string_view path;
    Vec2 centre;
    int width, height;
};
constexpr std::array<Mark, 4> kCreases = {{
    {"Sewing/Crease", {860, 640}, 220, 130},
    {"Sewing/CreaseB", {1090, 700}, 200, 150},
    {"Sewing/CreaseB", {800, 800}, 200, 150},
    {"Sewing/Crease", {1080, 820}, 220, 130},
}};
constexpr std::array<Vec2, 4> kWaterDots = {{{820, 640}, {1100, 630}, {880, 800}, {1120, 800}}};
constexpr std::string_view kWaterDot = "Sewing/WaterDots";
constexpr int kWaterDotWidth = 130, kWaterDotHeight = 110;

// The cloth area the spray bottle and the iron work over: the whole uncut sheet.
constexpr Vec2 kSheetCentre = {960, 710};
constexpr int kSheetWidth = 800, kSheetHeight = 480;

// An edge of the cloth. The node stands where the steps' offsets land each tool on the edge;
// its collider covers the cut line and about 30 px either side (upright boxes, so the edge and
// the pins it takes stay unturned); its chalk line is a child picture, since the picture cannot
// be centred on the node.
struct EdgeLayout {
    std::string_view tag;
    Vec2 node;
    Vec2 boxCentre;
    int boxWidth, boxHeight;
    Placed line;
    bool vertical;  // the line fills from the top, otherwise from the left
};
constexpr std::array<EdgeLayout, 4> kEdges = {{
    {"LineLeft",
     {739, 610},
     {679.5f, 715},
     160,
     390,
     {"ChalkLine", "Sewing/ChalkLineLeft", {616, 536}, 127, 358},
     true},
    {"LineBottom",
     {937, 864},
     {960, 880},
     720,
     64,
     {"ChalkLine", "Sewing/ChalkLineBottom", {616, 866}, 688, 28},
     false},
    {"LineTop", {980, 548}, {960, 550}, 520, 64, {"ChalkLine", "Sewing/ChalkLineTop", {715, 536}, 490, 28}, false},
    {"LineRight",
     {1219, 621},
     {1240.5f, 715},
     160,
     390,
     {"ChalkLine", "Sewing/ChalkLineRight", {1177, 536}, 127, 358},
     true},
}};
const EdgeLayout& EdgeNamed(std::string_view tag) {
    for (const EdgeLayout& e : kEdges)
        if (e.tag == tag) return e;
    return kEdges[0];
}

// A stroke: where it runs, how long, and how long it waits after the start method plays it.
struct Stroke {
    Vec2 from, to;
    float seconds, delay;
};

// The tools, by their resting centre on the frame.
constexpr Vec2 kSprayRest = {1560, 690};
constexpr int kSprayTouchWidth = 200, kSprayTouchHeight = 330;
constexpr Vec2 kNozzle = {118, -112};  // from the bottle's centre, facing right
constexpr float kSprayPulseSeconds = 0.8f;
constexpr Vec3 kSprayPulse = {1.05f, 1.05f, 1};

constexpr Vec2 kIronRest = {1560, 760};
constexpr int kIronTouchWidth = 260, kIronTouchHeight = 190;
constexpr Vec2 kSoleplate = {0, 70};  // the steam rises from just above the plate
constexpr Vec3 kIronPopFrom = {0.3f, 0.3f, 1};
constexpr float kIronPopSeconds = 0.35f;

constexpr Vec2 kChalkBoxRest = {1560, 780};
constexpr int kChalkBoxWidth = 300, kChalkBoxHeight = 220;
constexpr Vec2 kChalkRest = {1600, 780};
constexpr int kChalkTouch = 130;
constexpr Vec2 kChalkTip = {-53, 53};  // from the chalk's centre
// The tip's path per edge, in the order of the chalk's stroke tweens 1 to 7: left 1 and 2,
// bottom 3, top 4 and 5, right 6 and 7. Each line takes about as long as its fill (1 s); the
// top's point lies a third along, so the chalk first steps back to the left end.
struct ChalkPath {
    std::string_view tag;
    std::vector<Stroke> strokes;  // from the landing tip onward
};
const std::array<ChalkPath, 4>& ChalkPaths() {
    static const std::array<ChalkPath, 4> paths = {{
        {"LineLeft", {{{729, 550}, {679.5f, 715}, 0.5f, 0}, {{679.5f, 715}, {630, 880}, 0.5f, 0.5f}}},
        {"LineBottom", {{{630, 868}, {1290, 868}, 1.0f, 0}}},
        {"LineTop", {{{873, 536}, {729, 536}, 0.2f, 0}, {{729, 536}, {1191, 536}, 0.8f, 0.2f}}},
        {"LineRight", {{{1191, 550}, {1240.5f, 715}, 0.5f, 0}, {{1240.5f, 715}, {1290, 880}, 0.5f, 0.5f}}},
    }};
    return paths;
}

constexpr Vec2 kPincushionRest = {1520, 800};
constexpr int kPincushionWidth = 340, kPincushionHeight = 240;
constexpr std::array<std::string_view, 4> kPinPictures = {"Sewing/PinRose", "Sewing/PinSunny", "Sewing/PinSky",
                                                          "Sewing/PinLilac"};
constexpr int kPinWidth = 80, kPinHeight = 140, kPinTouch = 100;
constexpr Vec2 kPinPoint = {-20, 55};  // from the pin's centre
constexpr Vec2 kPinHead = {16, -43};   // what a finger takes: the collider sits on it
// From the cushion's centre: a back row and a front row drawn after it, the heads of each
// row 60 px apart and the rows 55 px apart, so that no pin covers the middle of another's head.
constexpr std::array<Vec2, game::Pins::kPinCount> kPinRests = {{
    {-75, -85},
    {-15, -85},
    {45, -85},
    {105, -85},
    {-105, -30},
    {-45, -30},
    {15, -30},
    {75, -30},
}};

constexpr Vec2 kScissorsRest = {1570, 760};
constexpr int kScissorsTouchWidth = 150, kScissorsTouchHeight = 200;
constexpr float kSideLean = 16.7f;  // the side cut lines lean this much from upright
// The pivot's path per edge: the blade tips (138 px below the pivot) run to the far end of the
// cut line. Position and rotation tweens 1 to 7 in order: left 1 and 2, top 3 and 4, right 5
// and 6, bottom 7. Each side turns back to where rotation tween 0 brings it home from before
// the cut ends; the bottom, turned by rotation tween 7, straightens as the scissors are freed.
struct CutStroke {
    Stroke move;
    float turnFrom, turnTo, turnSeconds, turnDelay;
};
struct CutPath {
    std::string_view tag;
    std::vector<CutStroke> strokes;
};
const std::array<CutPath, 4>& CutPaths() {
    static const std::array<CutPath, 4> paths = {{
        {"LineLeft",
         {{{{739, 518}, {704.3f, 633}, 0.9f, 0}, -kSideLean, -kSideLean, 0.9f, 0},
          {{{704.3f, 633}, {669.6f, 748}, 0.9f, 0.9f}, -kSideLean, -kSideLean, 0.9f, 0.9f}}},
        {"LineTop",
         {{{{888, 516}, {591, 550}, 0.4f, 0}, -kSideLean, 90, 0.4f, 0},
          {{{591, 550}, {1053, 550}, 1.3f, 0.4f}, 90, -kSideLean, 0.3f, 1.7f}}},
        {"LineRight",
         {{{{1219, 540}, {1234.7f, 644}, 0.85f, 0}, 0, kSideLean, 0.3f, 0},
          {{{1234.7f, 644}, {1250.4f, 748}, 0.85f, 0.85f}, kSideLean, 0, 0.3f, 1.7f}}},
        {"LineBottom", {{{{662, 864}, {1152, 880}, 1.8f, 0}, 0, 0, 0, 0}}},
    }};
    return paths;
}
constexpr float kContactTurnSeconds = 0.3f, kBottomTurnSeconds = 0.5f;

constexpr std::string_view kTarget = "Sewing/Target";
constexpr int kTargetPx = 120;

// Step containers slide in from the right, off the frame, and back out the same way.
constexpr float kOffFramePx = 700;
constexpr float kHintSeconds = 1.6f;

Vec3 At(engine::Node& parent, Vec2 framePoint) {
    return Screen(framePoint) - parent.position();
}
// A frame point seen from a container resting at `rest` (its parts are placed from its rest).
Vec3 Rel(Vec2 framePoint, Vec2 rest) {
    return Px(framePoint.x - rest.x, framePoint.y - rest.y);
}
Vec3 Offset(Vec2 px) {
    return Px(px.x, px.y);
}

engine::Node& PlacedPicture(engine::Node& parent, const Placed& p, int depth) {
    return Picture(parent, std::string(p.name), p.path, At(parent, p.centre()), p.width, p.height, depth);
}

engine::TweenAlpha& Fade(engine::Node& node) {
    auto& fade = node.AddComponent<engine::TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.duration = kFadeSeconds;
    fade.SetEnabled(false);
    return fade;
}

StepContainerDef Container(std::string name, engine::Node& parent, Vec2 rest) {
    const Vec3 at = At(parent, rest);
    return {std::move(name), at, at + Px(kOffFramePx, 0), at + Px(kOffFramePx, 0)};
}

engine::ParticleEmitter& Emitter(engine::Node& parent, std::string name, Vec2 offset, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = Px(offset.x, offset.y);
    auto& emitter = node.AddComponent<engine::ParticleEmitter>();
    emitter.depth = depth;
    emitter.endColor = {1, 1, 1, 0};
    return emitter;
}

// Drops out of the nozzle, falling onto the cloth in the direction the bottle faces.
void Shower(engine::ParticleEmitter& shower, float directionDegrees) {
    shower.texturePath = "FX/WaterDrop";
    shower.directionDegrees = directionDegrees;
    shower.spreadDegrees = 14;
    shower.rate = 40;
    shower.lifeMin = 0.35f, shower.lifeMax = 0.6f;
    shower.speedMin = 1.3f, shower.speedMax = 1.9f;
    shower.sizeMin = 20, shower.sizeMax = 48;
    shower.gravity = -2.5f;
    shower.spinMax = 20;
    shower.maxParticles = 40;
}

// Puffs rising from the soleplate.
void Steam(engine::ParticleEmitter& steam) {
    steam.texturePath = "FX/Steam";
    steam.directionDegrees = 90;
    steam.spreadDegrees = 50;
    steam.rate = 10;
    steam.lifeMin = 0.8f, steam.lifeMax = 1.3f;
    steam.speedMin = 0.25f, steam.speedMax = 0.5f;
    steam.sizeMin = 38, steam.sizeMax = 100;
    steam.gravity = 0.3f;
    steam.spinMax = 25;
    steam.color = {1, 1, 1, 0.9f};
    steam.maxParticles = 20;
}

struct Cloth {
    std::vector<engine::Ref<engine::TextureWidget>> cloths;
    std::array<engine::TweenPosition*, 4> cuts{};  // by strip, in kStrips order
    std::vector<engine::Ref<engine::TweenAlpha>> fades;
    std::vector<engine::Ref<engine::TextureWidget>> creases, dots;
    std::vector<engine::Ref<engine::BoxCollider>> creaseColliders;
};

Cloth BuildCloth(engine::Node& table) {
    Cloth c;
    c.cloths.emplace_back(PlacedPicture(table, kCloth, kClothDepth).GetComponent<engine::TextureWidget>());
    for (std::size_t i = 0; i < kStrips.size(); ++i) {
        engine::Node& strip = PlacedPicture(table, kStrips[i].picture, kStripDepth);
        c.cloths.emplace_back(strip.GetComponent<engine::TextureWidget>());
        c.cuts[i] = &Glide(strip, strip.localPosition, strip.localPosition + Px(kStrips[i].fall.x, kStrips[i].fall.y),
                           kStripFallSeconds, engine::TweenStyle::Once, engine::Curve::EaseIn, /*waits=*/true);
        c.fades.emplace_back(&Fade(strip));
    }
    for (std::size_t i = 0; i < kCreases.size(); ++i) {
        const Mark& m = kCreases[i];
        engine::Node& crease =
            Picture(table, "Crease" + std::to_string(i), m.path, At(table, m.centre), m.width, m.height, kCreaseDepth);
        c.creases.emplace_back(crease.GetComponent<engine::TextureWidget>());
        // Turned on when the spraying ends; untagged, so no tool reacts to them.
        auto& collider = crease.AddComponent<engine::BoxCollider>();
        engine::FitColliderToPixels(collider, static_cast<float>(m.width), static_cast<float>(m.height));
        collider.SetEnabled(false);
        c.creaseColliders.emplace_back(&collider);
    }
    for (std::size_t i = 0; i < kWaterDots.size(); ++i) {
        engine::Node& dot = Picture(table, "WaterDot" + std::to_string(i), kWaterDot, At(table, kWaterDots[i]),
                                    kWaterDotWidth, kWaterDotHeight, kDotDepth);
        auto* widget = dot.GetComponent<engine::TextureWidget>();
        widget->SetAlpha(0);
        c.dots.emplace_back(widget);
        c.fades.emplace_back(&Fade(dot));  // the cut cloth is left dry
    }
    return c;
}

struct Edges {
    std::vector<engine::Ref<engine::BoxCollider>> colliders;
    std::vector<engine::Ref<engine::TweenAlpha>> fades;
};

// Before the pin container in the tree, so the pins they take keep their place among the pins.
Edges BuildEdges(engine::Node& table) {
    Edges edges;
    for (const EdgeLayout& e : kEdges) {
        const Vec3 node = At(table, e.node);
        engine::Node& edge = Target(table, std::string(e.tag), e.tag, node, static_cast<float>(e.boxWidth),
                                    static_cast<float>(e.boxHeight), 0, Rel(e.boxCentre, e.node));
        engine::Node& line = PlacedPicture(edge, e.line, kChalkLineDepth);
        auto* chalk = line.GetComponent<engine::TextureWidget>();
        chalk->fillAmount = 0;
        chalk->fillDirection = e.vertical ? engine::FillDirection::Vertical : engine::FillDirection::Horizontal;
        chalk->invertFill = e.vertical;
        edges.colliders.emplace_back(edge.GetComponent<engine::BoxCollider>());
        edges.fades.emplace_back(&Fade(line));
    }
    return edges;
}

// Where a step lands a tool's centre on an edge, on the table: the edge node moved by the
// step's offset (world units).
Vec3 Landing(engine::Node& table, std::string_view tag, Vec2 offset) {
    return At(table, EdgeNamed(tag).node) + Vec3{offset.x, offset.y, 0};
}

// A tool's stand: a node at its resting place, the tool at its origin. A tool's controller that
// never captures glides home to its parent's origin, so each tool returns to where the child saw
// it, also when it was taken while its container was still sliding in (a capture at the landing
// would then take the finger's place for its home).
engine::Node& Stand(engine::Node& parent, std::string name, Vec3 position) {
    engine::Node& stand = parent.AddChild(std::move(name));
    stand.localPosition = position;
    return stand;
}

game::SprayBottle& BuildSprayBottle(engine::World& world, engine::Node& table, const Cloth& cloth) {
    engine::Node& stand = Stand(table, "SprayStand", At(table, kSprayRest));
    const auto picture = world.services().resources->LoadTexture("Sewing/SprayBottle");
    engine::Node& bottle = ToolNode(
        stand, {"SprayBottle", {}, picture, kSprayTouchWidth, kSprayTouchHeight, kToolDepth, /*initialPosFlag=*/false});
    Pulse(bottle, Vec3::One(), kSprayPulse, kSprayPulseSeconds);
    auto& left = Emitter(bottle, "LeftShower", kNozzle, kSprayDepth);
    Shower(left, -15);
    auto& right = Emitter(bottle, "RightShower", kNozzle, kSprayDepth);
    Shower(right, 195);  // the bottle is mirrored on the right half: the same nozzle, facing left
    auto& step = bottle.AddComponent<game::SprayBottle>();
    step.leftShower = &left;
    step.rightShower = &right;
    step.waterDots = cloth.dots;
    step.silwats = cloth.creaseColliders;
    step.gesture =
        &DragHint(table, "SprayHint", At(table, kSprayRest), At(table, kSheetCentre), kHintSeconds, kHintDepth);
    return step;
}

game::Ironing& BuildIron(engine::World& world, engine::Node& table, const Cloth& cloth) {
    engine::Node& stand = Stand(table, "IronStand", At(table, kIronRest));
    const auto picture = world.services().resources->LoadTexture("Sewing/Iron");
    // Its controller is off until 1 s after the iron is first shown.
    engine::Node& iron = ToolNode(stand, {"Iron",
                                          {},
                                          picture,
                                          kIronTouchWidth,
                                          kIronTouchHeight,
                                          kToolDepth,
                                          /*initialPosFlag=*/false});
    iron.GetComponent<game::ToolController>()->SetEnabled(false);
    auto& steam = Emitter(iron, "Steam", kSoleplate, kSprayDepth);
    Steam(steam);
    auto& step = iron.AddComponent<game::Ironing>();
    step.smoke = &steam;
    step.silwats = cloth.creases;
    engine::Node& hint =
        DragHint(table, "IronHint", At(table, kIronRest), At(table, kSheetCentre), kHintSeconds, kHintDepth);
    hint.SetActive(false);
    step.gesture = &hint;
    // The iron pops up where it rests as soon as the spraying shows it; then its hint comes.
    auto& pop = PopUp(iron, kIronPopFrom, kIronPopSeconds, engine::Curve::BackOut);
    pop.SetEnabled(true);
    pop.onFinishedCalls.push_back(engine::Bind<&game::Ironing::TurnGestureOn>(step));
    iron.SetActive(false);
    return step;
}

// The hint of a container's tool: hidden until the container has landed.
engine::Node& ContainerHint(engine::Node& container, std::string name, Vec3 from, Vec3 to) {
    engine::Node& hint = DragHint(container, std::move(name), from, to, kHintSeconds, kHintDepth);
    hint.GetComponent<engine::TextureWidget>()->SetEnabled(false);
    return hint;
}

game::ChalkLines& BuildChalk(engine::World& world, engine::Node& table) {
    engine::Node& box = StepContainer(table, Container("ChalkBox", table, kChalkBoxRest));
    Picture(box, "ChalkBoxPicture", "Sewing/ChalkBox", {}, kChalkBoxWidth, kChalkBoxHeight, kBoxDepth);
    const auto picture = world.services().resources->LoadTexture("Sewing/Chalk");
    engine::Node& stand = Stand(box, "ChalkStand", Rel(kChalkRest, kChalkBoxRest));
    engine::Node& chalk = ToolNode(stand, {"Chalk",
                                           {},
                                           picture,
                                           kChalkTouch,
                                           kChalkTouch,
                                           kToolDepth,
                                           /*initialPosFlag=*/false});
    const Vec3 tip = Offset(kChalkTip);
    for (const ChalkPath& path : ChalkPaths())
        for (const Stroke& s : path.strokes)
            AddStroke(chalk, Rel(s.from, kChalkRest) - tip, Rel(s.to, kChalkRest) - tip, s.seconds,
                      engine::Curve::Linear)
                .delay = s.delay;
    auto& step = chalk.AddComponent<game::ChalkLines>();
    std::vector<Vec3> circles(game::ChalkLines::kEdges.size());
    for (const auto& e : game::ChalkLines::kEdges) circles[e.circle] = Landing(table, e.tag, e.offset) + tip;
    step.greenCircles = TargetCircles(table, "ChalkCircle", circles, kTarget, kTargetPx, kCircleDepth);
    // The hint leads to the right edge, the one the chalk reaches first.
    step.gesture =
        &ContainerHint(box, "ChalkHint", stand.localPosition, Rel(ChalkPaths()[3].strokes[0].from, kChalkBoxRest));
    OnLanded(box, {}, {engine::Bind<&game::ChalkLines::TurnGestureOn>(step)});
    step.chalkBox = &box;
    return step;
}

std::vector<game::Pins*> BuildPins(engine::World& world, engine::Node& table, engine::Node*& container) {
    engine::Node& cushion = StepContainer(table, Container("PinContainer", table, kPincushionRest));
    container = &cushion;
    Picture(cushion, "Pincushion", "Sewing/Pincushion", {}, kPincushionWidth, kPincushionHeight, kBoxDepth);
    std::vector<Vec3> spots(game::Pins::kPinCount);
    for (const auto& e : game::Pins::kEdges) {
        spots[e.firstCircle] = Landing(table, e.tag, e.firstOffset) + Offset(kPinPoint);
        spots[e.secondCircle] = Landing(table, e.tag, e.secondOffset) + Offset(kPinPoint);
    }
    const auto circles = TargetCircles(table, "PinCircle", spots, kTarget, kTargetPx, kCircleDepth);
    // The hint runs from the first pin's head to the right edge's first spot, the edge the
    // cushion's pins reach first.
    const Vec3 cushionRest = At(table, kPincushionRest);
    engine::Node& hint = ContainerHint(cushion, "PinHint", Offset(kPinRests[0]) + Offset(kPinHead),
                                       spots[game::Pins::kEdges[1].firstCircle] - cushionRest);
    std::vector<game::Pins*> pins;
    for (std::size_t i = 0; i < kPinRests.size(); ++i) {
        const auto picture = world.services().resources->LoadTexture(kPinPictures[i % kPinPictures.size()]);
        const int depth = kToolDepth + (i < kPinRests.size() / 2 ? 0 : 1);  // the front row
        const std::string name = "Pin" + std::to_string(i);
        engine::Node& stand = Stand(cushion, name + "Stand", Offset(kPinRests[i]));
        engine::Node& pin = ToolNode(stand, {name, {}, picture, kPinTouch, kPinTouch, depth, /*initialPosFlag=*/false});
        pin.GetComponent<engine::BoxCollider>()->center = Offset(kPinHead);
        auto& step = pin.AddComponent<game::Pins>();
        step.circlesGesture = circles;
        step.gesture = &hint;
        step.pinsContainer = &cushion;
        pins.push_back(&step);
    }
    OnLanded(cushion, {}, {engine::Bind<&game::Pins::TurnGestureOn>(*pins.front())});
    return pins;
}

game::Scissor& BuildScissors(engine::World& world, engine::Node& table) {
    // The container's origin is the scissors' resting place: it is their stand.
    engine::Node& holder = StepContainer(table, Container("ScissorContainer", table, kScissorsRest));
    auto& resources = *world.services().resources;
    const auto onTable = resources.LoadTexture("Sewing/ScissorsOnTable");
    engine::Node& scissors = ToolNode(
        holder,
        {"Scissors", {}, onTable, kScissorsTouchWidth, kScissorsTouchHeight, kToolDepth, /*initialPosFlag=*/false});
    // Rotation tween 0: the left and top cuts' turn at the contact, played back at every cut's end.
    AddTurn(scissors, {0, 0, -kSideLean}, kContactTurnSeconds).ignoreTimeScale = false;
    for (const CutPath& path : CutPaths()) {
        for (const CutStroke& s : path.strokes) {
            AddStroke(scissors, Rel(s.move.from, kScissorsRest), Rel(s.move.to, kScissorsRest), s.move.seconds,
                      engine::Curve::Linear)
                .delay = s.move.delay;
            if (path.tag == "LineBottom") continue;  // the bottom plays its stroke alone
            auto& turn = AddTurn(scissors, {0, 0, s.turnTo}, s.turnSeconds);
            turn.from = {0, 0, s.turnFrom};
            turn.delay = s.turnDelay;
            turn.ignoreTimeScale = false;
        }
    }
    // Rotation tween 7: the bottom's turn at the contact, to cut from left to right.
    AddTurn(scissors, {0, 0, 90}, kBottomTurnSeconds).ignoreTimeScale = false;
    auto& step = scissors.AddComponent<game::Scissor>();
    step.scissorOnTable = onTable;
    step.cuttinScissor = resources.LoadTexture("Sewing/ScissorsClosed");
    step.scissorOnScreen = resources.LoadTexture("Sewing/ScissorsOpen");
    step.gesture = &ContainerHint(holder, "ScissorHint", {}, Rel(CutPaths()[2].strokes[0].move.from, kScissorsRest));
    step.scissorContainer = &holder;
    OnLanded(holder, {}, {engine::Bind<&game::Scissor::TurnGestureOn>(step)});
    return step;
}

}  // namespace

engine::Node& BuildGamePlayPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::GamePlay>(world, parent, "GamePlayPanel");
    engine::Node& root = panel.node();
    for (const DressColour& colour : kDressColours) panel.clothColor.push_back(colour.cloth);

    Backdrop(root);
    engine::Node& table = root.AddChild("Table");
    PlacedPicture(table, kTable, kTableDepth);
    PlacedPicture(table, kMat, kMatDepth);
    Cloth cloth = BuildCloth(table);
    panel.cloths = cloth.cloths;
    Edges edges = BuildEdges(table);
    Target(table, "ClothArea", game::SprayBottle::kTargetTag, At(table, kSheetCentre), kSheetWidth, kSheetHeight);

    engine::Node& bar = PlacedPicture(table, kProgressBar, kBarDepth);
    engine::Node& filler =
        Picture(bar, "ProgressFill", kProgressFill, {}, kProgressBar.width, kProgressBar.height, kBarDepth + 1);
    filler.GetComponent<engine::TextureWidget>()->fillAmount = 0;
    bar.SetActive(false);

    game::SprayBottle& spray = BuildSprayBottle(world, table, cloth);
    game::Ironing& iron = BuildIron(world, table, cloth);
    game::ChalkLines& chalk = BuildChalk(world, table);
    engine::Node* pinContainer = nullptr;
    std::vector<game::Pins*> pins = BuildPins(world, table, pinContainer);
    game::Scissor& scissors = BuildScissors(world, table);

    spray.iron = &iron.node();
    spray.progressBar = &bar;
    spray.progressBarFiller = &filler;
    iron.chalkBox = chalk.chalkBox;
    iron.progressBar = &bar;
    iron.progressBarFiller = &filler;
    chalk.pinsContainer = pinContainer;
    chalk.chalkLines = edges.colliders;
    for (game::Pins* pin : pins) {
        pin->scissorContainer = scissors.scissorContainer;
        pin->chalkLines = edges.colliders;
    }
    scissors.leftCutOnShirt = cloth.cuts[2];
    scissors.topCutOnShirt = cloth.cuts[0];
    scissors.rightCutOnShirt = cloth.cuts[3];
    scissors.bottomCutOnShirt = cloth.cuts[1];
    // What fades once the cloth is cut: the strips, the water dots, the chalk lines and the pins,
    // leaving the cut cloth alone on the mat.
    scissors.extraObjects = cloth.fades;
    scissors.extraObjects.insert(scissors.extraObjects.end(), edges.fades.begin(), edges.fades.end());
    for (game::Pins* pin : pins) scissors.extraObjects.emplace_back(&Fade(pin->node()));

    BuildInGameMenus(world, root);
    return root;
}

}  // namespace scene
