#include "scene/sewing/GamePlayScreen.h"

#include "scene/sewing/MachineSetUpScreen.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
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
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

using engine::Vec2;
using engine::Vec3;

// Layers of this screen, in front of the backdrop and behind the corner menu.
constexpr int kTableDepth = 2, kMatDepth = 4, kClothDepth = 10, kStripDepth = 11, kCreaseDepth = 12;
constexpr int kDotDepth = 13, kChalkLineDepth = 14, kCircleDepth = 20, kBarDepth = 30;
constexpr int kBoxDepth = 55, kToolDepth = 60, kSprayDepth = 66, kHintDepth = 70;
// The surprise box on the shelf, clear of the tools, their way to the cloth and the menus folded
// out under the gears; under a tool dragged over it.
constexpr Vec2 kSurpriseAt = {1480, 270};
constexpr int kSurpriseDepth = 50;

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

// A strip a cut lets fall: its picture, how far its cut tween moves it, and the scissors' field
// for that tween.
using CutField = engine::Ref<engine::TweenPosition> game::Scissor::*;
struct Strip {
    Placed picture;
    Vec2 fall;
    CutField cut;
};
// In the order of GamePlay.cloths after the cloth.
constexpr std::array<Strip, 4> kStrips = {{
    {{"StripTop", "Sewing/ClothStripTop", {554, 464}, 812, 94}, {0, -60}, &game::Scissor::topCutOnShirt},
    {{"StripBottom", "Sewing/ClothStripBottom", {554, 872}, 812, 94}, {0, 40}, &game::Scissor::bottomCutOnShirt},
    {{"StripLeft", "Sewing/ClothStripLeft", {554, 550}, 181, 330}, {-90, 30}, &game::Scissor::leftCutOnShirt},
    {{"StripRight", "Sewing/ClothStripRight", {1184, 550}, 182, 330}, {90, 30}, &game::Scissor::rightCutOnShirt},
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

// A mistake in this file's tables, met while the game is built: a constant expression that
// reaches it does not build, and at run time it stops the game.
[[noreturn]] inline void TableFault(const char* what) {
    assert(false && what);
    std::abort();
}
// The row of one of this file's tables for an edge's tag; every tag has one.
template <class Row, std::size_t N>
constexpr const Row& ByTag(const std::array<Row, N>& rows, std::string_view tag) {
    for (const Row& row : rows)
        if (row.tag == tag) return row;
    TableFault("an edge tag without a row in the gameplay screen's tables");
}
template <class Row, std::size_t N, class Edge, std::size_t M>
constexpr bool EveryEdgeHasARow(const std::array<Row, N>& rows, const std::array<Edge, M>& edges) {
    for (const Edge& e : edges) ByTag(rows, e.tag);
    return true;
}

// An edge of the cloth. The node stands where the steps' offsets land each tool on the edge;
// its collider covers the cut line and about 30 px either side (upright boxes, so the edge and
// the pins it takes stay unturned); its chalk line is a child picture, since the picture cannot
// be centred on the node.
struct EdgeLayout {
    std::string_view tag;
    Vec2 node;
    Vec2 boxCentre, boxSize;
    Placed line;
    bool vertical;  // the line fills from the top, otherwise from the left
};
constexpr std::array<EdgeLayout, 4> kEdgeLayouts = {{
    {"LineLeft",
     {739, 610},
     {679.5f, 715},
     {160, 390},
     {"ChalkLine", "Sewing/ChalkLineLeft", {616, 536}, 127, 358},
     true},
    {"LineBottom",
     {937, 864},
     {960, 880},
     {720, 64},
     {"ChalkLine", "Sewing/ChalkLineBottom", {616, 866}, 688, 28},
     false},
    {"LineTop", {980, 548}, {960, 550}, {520, 64}, {"ChalkLine", "Sewing/ChalkLineTop", {715, 536}, 490, 28}, false},
    {"LineRight",
     {1219, 621},
     {1240.5f, 715},
     {160, 390},
     {"ChalkLine", "Sewing/ChalkLineRight", {1177, 536}, 127, 358},
     true},
}};
static_assert(EveryEdgeHasARow(kEdgeLayouts, game::ChalkLines::kEdges));
static_assert(EveryEdgeHasARow(kEdgeLayouts, game::Scissor::kEdges));

// A stroke: where it runs, how long, and how long it waits after the start method plays it. A
// stroke of no seconds is none.
struct Stroke {
    Vec2 from, to;
    float seconds, delay;
    friend constexpr bool operator==(const Stroke&, const Stroke&) = default;
};
// A turn about z, in degrees, with its wait after the method that plays it.
struct Turn {
    float from, to, seconds, delay;
    friend constexpr bool operator==(const Turn&, const Turn&) = default;
};

// What a tool carries at tween index k, in the order they are added: position tween k (none at
// 0, the move to target) and rotation tween k. The components' kEdges name the indices each edge
// plays; the tables below give the strokes by edge, and these tables put them in their places.
struct ToolTween {
    std::optional<Stroke> move;
    std::optional<Turn> turn;
};
template <std::size_t N>
using ToolTweens = std::array<ToolTween, N>;

// How many tweens of a kind a tool carries: one more than the highest index its edges name.
template <class Edge, std::size_t N, class... Index>
constexpr std::size_t TweenCount(const std::array<Edge, N>& edges, Index Edge::*... indices) {
    long last = 0;
    for (const Edge& e : edges) ((last = std::max(last, static_cast<long>(e.*indices))), ...);
    return static_cast<std::size_t>(last) + 1;
}
// Tween `index` of a kind gets `value`. Two edges may name one tween only where they agree on it,
// as the left and top edges share their turn at the contact.
template <class T, std::size_t N>
constexpr void Claim(ToolTweens<N>& tweens, long index, std::optional<T> ToolTween::*slot, const T& value) {
    if (index < 0 || index >= static_cast<long>(N)) TableFault("a tween index beyond the tool's tweens");
    std::optional<T>& at = tweens[static_cast<std::size_t>(index)].*slot;
    if (at && *at != value) TableFault("two edges name the same tween for different strokes");
    at = value;
}
// Tween indices count the tweens of each kind from 0, so none may be missing before the last.
template <std::size_t N>
constexpr ToolTweens<N> Checked(const ToolTweens<N>& tweens) {
    bool turnsEnded = false;
    for (std::size_t k = 0; k < N; ++k) {
        if (k > 0 && !tweens[k].move) TableFault("a stroke tween that no edge plays");
        if (turnsEnded && tweens[k].turn) TableFault("a turn after a rotation tween that no edge plays");
        turnsEnded = turnsEnded || !tweens[k].turn;
    }
    return tweens;
}

// The tools, by their resting centre on the frame: whole inside the window from 4:3 on (x up
// to 1629 in a 900 x 700 window, which shows x 266..1654 of the frame), and clear of the cloth's
// right edge (its box ends at 1320) and of the cloth (to 1360), which they must not touch at rest.
constexpr Vec2 kSprayRest = {1485, 690};
constexpr int kSprayTouchWidth = 200, kSprayTouchHeight = 330;
constexpr Vec2 kNozzle = {118, -112};  // from the bottle's centre, facing right
constexpr float kSprayPulseSeconds = 0.8f;
constexpr Vec3 kSprayPulse = {1.05f, 1.05f, 1};

constexpr Vec2 kIronRest = {1466, 760};
constexpr int kIronTouchWidth = 200, kIronTouchHeight = 190;  // clear of the cloth at rest
constexpr Vec2 kSoleplate = {0, 70};                          // the steam rises from just above the plate
constexpr Vec3 kIronPopFrom = {0.3f, 0.3f, 1};
constexpr float kIronPopSeconds = 0.35f;

constexpr Vec2 kChalkBoxRest = {1470, 780};
constexpr int kChalkBoxWidth = 300, kChalkBoxHeight = 220;
constexpr Vec2 kChalkRest = {kChalkBoxRest.x + 40, kChalkBoxRest.y};
constexpr int kChalkTouch = 130;
constexpr Vec2 kChalkTip = {-53, 53};  // from the chalk's centre
// The tip's path along each edge, from where the chalk lands on it: the edge's first stroke and,
// where it has one, its second. Each line takes about as long as its fill (1 s); the top's point
// lies a third along, so the chalk first steps back to the left end.
struct ChalkPath {
    std::string_view tag;
    std::array<Stroke, 2> strokes;
};
constexpr std::array<ChalkPath, 4> kChalkPaths = {{
    {"LineLeft", {{{{729, 550}, {679.5f, 715}, 0.5f, 0}, {{679.5f, 715}, {630, 880}, 0.5f, 0.5f}}}},
    {"LineBottom", {{{{630, 868}, {1290, 868}, 1.0f, 0}}}},
    {"LineTop", {{{{873, 536}, {729, 536}, 0.2f, 0}, {{729, 536}, {1191, 536}, 0.8f, 0.2f}}}},
    {"LineRight", {{{{1191, 550}, {1240.5f, 715}, 0.5f, 0}, {{1240.5f, 715}, {1290, 880}, 0.5f, 0.5f}}}},
}};
using ChalkEdge = game::ChalkLines::Edge;
constexpr auto kChalkTweens = [] {
    ToolTweens<TweenCount(game::ChalkLines::kEdges, &ChalkEdge::firstStroke, &ChalkEdge::secondStroke)> tweens{};
    for (const auto& e : game::ChalkLines::kEdges) {
        const ChalkPath& path = ByTag(kChalkPaths, e.tag);
        Claim(tweens, static_cast<long>(e.firstStroke), &ToolTween::move, path.strokes[0]);
        if (e.secondStroke)
            Claim(tweens, static_cast<long>(e.secondStroke), &ToolTween::move, path.strokes[1]);
        else if (path.strokes[1].seconds > 0)
            TableFault("a chalk stroke that its edge does not play");
    }
    return Checked(tweens);
}();

constexpr Vec2 kPincushionRest = {1480, 800};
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

constexpr Vec2 kScissorsRest = {1490, 760};
constexpr int kScissorsTouchWidth = 150, kScissorsTouchHeight = 200;
constexpr float kSideLean = 16.7f;  // the side cut lines lean this much from upright
// The pivot's path along each edge: the blade tips (138 px below the pivot) run to the far end of
// the cut line. The turn at the contact, where the edge has one, and each stroke with its turn
// where the edge's strokes turn. Rotation tween 0, the left and top's turn at the contact, is
// played back at every cut's end: each side turns back to where it brings the scissors home
// from before the cut ends; the bottom, turned by its own, straightens as the scissors are freed.
struct CutStroke {
    Stroke move;
    Turn turn;
};
struct CutPath {
    std::string_view tag;
    std::optional<Turn> contactTurn;
    std::array<CutStroke, 2> strokes;
};
constexpr Turn kSideContactTurn = {0, -kSideLean, 0.3f, 0};
constexpr std::array<CutPath, 4> kCutPaths = {{
    {"LineLeft",
     kSideContactTurn,
     {{{{{739, 518}, {704.3f, 633}, 0.9f, 0}, {-kSideLean, -kSideLean, 0.9f, 0}},
       {{{704.3f, 633}, {669.6f, 748}, 0.9f, 0.9f}, {-kSideLean, -kSideLean, 0.9f, 0.9f}}}}},
    {"LineTop",
     kSideContactTurn,
     {{{{{888, 516}, {591, 550}, 0.4f, 0}, {-kSideLean, 90, 0.4f, 0}},
       {{{591, 550}, {1053, 550}, 1.3f, 0.4f}, {90, -kSideLean, 0.3f, 1.7f}}}}},
    {"LineRight",
     std::nullopt,
     {{{{{1219, 540}, {1234.7f, 644}, 0.85f, 0}, {0, kSideLean, 0.3f, 0}},
       {{{1234.7f, 644}, {1250.4f, 748}, 0.85f, 0.85f}, {kSideLean, 0, 0.3f, 1.7f}}}}},
    {"LineBottom", Turn{0, 90, 0.5f, 0}, {{{{{662, 864}, {1152, 880}, 1.8f, 0}, {}}}}},
}};
using CutEdge = game::Scissor::Edge;
constexpr auto kCutTweens = [] {
    ToolTweens<TweenCount(game::Scissor::kEdges, &CutEdge::contactTurn, &CutEdge::firstStroke, &CutEdge::secondStroke)>
        tweens{};
    for (const auto& e : game::Scissor::kEdges) {
        const CutPath& path = ByTag(kCutPaths, e.tag);
        if ((e.contactTurn >= 0) != path.contactTurn.has_value()) TableFault("a contact turn only one table has");
        if (path.contactTurn) Claim(tweens, e.contactTurn, &ToolTween::turn, *path.contactTurn);
        const int strokes[] = {e.firstStroke, e.secondStroke};
        for (std::size_t i = 0; i < 2; ++i) {
            if (strokes[i] < 0) {
                if (path.strokes[i].move.seconds > 0) TableFault("a cut stroke that its edge does not play");
                continue;
            }
            Claim(tweens, strokes[i], &ToolTween::move, path.strokes[i].move);
            if (e.strokeTurns) Claim(tweens, strokes[i], &ToolTween::turn, path.strokes[i].turn);
        }
    }
    return Checked(tweens);
}();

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
    return Picture(parent, {.name = std::string(p.name),
                            .path = p.path,
                            .position = At(parent, p.centre()),
                            .size = {p.width, p.height},
                            .depth = depth});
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
    const Vec3 at = At(parent, rest), away = at + Px(kOffFramePx, 0);
    return {.name = std::move(name), .rest = at, .enterFrom = away, .leaveTo = away};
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
    std::vector<std::pair<CutField, engine::TweenPosition*>> cuts;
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
        auto& cut = Glide(strip, {.from = strip.localPosition,
                                  .to = strip.localPosition + Px(kStrips[i].fall.x, kStrips[i].fall.y),
                                  .seconds = kStripFallSeconds,
                                  .curve = engine::Curve::EaseIn,
                                  .waits = true});
        c.cuts.emplace_back(kStrips[i].cut, &cut);
        c.fades.emplace_back(&Fade(strip));
    }
    for (std::size_t i = 0; i < kCreases.size(); ++i) {
        const Mark& m = kCreases[i];
        engine::Node& crease = Picture(table, {.name = "Crease" + std::to_string(i),
                                               .path = m.path,
                                               .position = At(table, m.centre),
                                               .size = {m.width, m.height},
                                               .depth = kCreaseDepth});
        c.creases.emplace_back(crease.GetComponent<engine::TextureWidget>());
        // Turned on when the spraying ends; untagged, so no tool reacts to them.
        auto& collider = crease.AddComponent<engine::BoxCollider>();
        engine::FitColliderToPixels(collider, static_cast<float>(m.width), static_cast<float>(m.height));
        collider.SetEnabled(false);
        c.creaseColliders.emplace_back(&collider);
    }
    for (std::size_t i = 0; i < kWaterDots.size(); ++i) {
        engine::Node& dot = Picture(table, {.name = "WaterDot" + std::to_string(i),
                                            .path = kWaterDot,
                                            .position = At(table, kWaterDots[i]),
                                            .size = {kWaterDotWidth, kWaterDotHeight},
                                            .depth = kDotDepth});
        auto* widget = dot.GetComponent<engine::TextureWidget>();
        widget->SetAlpha(0);
        c.dots.emplace_back(widget);  // the iron dries them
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
    for (const EdgeLayout& e : kEdgeLayouts) {
        const Vec3 node = At(table, e.node);
        engine::Node& edge = Target(table, {.name = std::string(e.tag),
                                            .tag = e.tag,
                                            .position = node,
                                            .size = e.boxSize,
                                            .centre = Rel(e.boxCentre, e.node)});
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
    return At(table, ByTag(kEdgeLayouts, tag).node) + Vec3{offset.x, offset.y, 0};
}

// Adds a tool's tweens in the order of their indices. Their points are frame points, placed from
// the tool's resting place `rest` and moved by `shift`.
template <std::size_t N>
void AddTweens(engine::Node& tool, const ToolTweens<N>& tweens, Vec2 rest, Vec3 shift) {
    for (const ToolTween& t : tweens) {
        if (t.move)
            AddStroke(tool, Rel(t.move->from, rest) - shift, Rel(t.move->to, rest) - shift, t.move->seconds,
                      engine::Curve::Linear)
                .delay = t.move->delay;
        if (t.turn) {
            auto& turn = AddTurn(tool, {0, 0, t.turn->to}, t.turn->seconds);
            turn.from = {0, 0, t.turn->from};
            turn.delay = t.turn->delay;
            turn.ignoreTimeScale = false;
        }
    }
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
    engine::Node& bottle = ToolNode(stand, {.name = "SprayBottle",
                                            .picture = picture,
                                            .touch = {kSprayTouchWidth, kSprayTouchHeight},
                                            .depth = kToolDepth,
                                            .initialPosFlag = false});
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
    step.gesture = &DragHint(table, {.name = "SprayHint",
                                     .from = At(table, kSprayRest),
                                     .to = At(table, kSheetCentre),
                                     .seconds = kHintSeconds,
                                     .depth = kHintDepth});
    return step;
}

game::Ironing& BuildIron(engine::World& world, engine::Node& table, const Cloth& cloth) {
    engine::Node& stand = Stand(table, "IronStand", At(table, kIronRest));
    const auto picture = world.services().resources->LoadTexture("Sewing/Iron");
    // Its controller is off until 1 s after the iron is first shown.
    engine::Node& iron = ToolNode(stand, {.name = "Iron",
                                          .picture = picture,
                                          .touch = {kIronTouchWidth, kIronTouchHeight},
                                          .depth = kToolDepth,
                                          .initialPosFlag = false});
    iron.GetComponent<game::ToolController>()->SetEnabled(false);
    auto& steam = Emitter(iron, "Steam", kSoleplate, kSprayDepth);
    Steam(steam);
    auto& step = iron.AddComponent<game::Ironing>();
    step.smoke = &steam;
    step.silwats = cloth.creases;
    step.waterDots = cloth.dots;
    engine::Node& hint = DragHint(table, {.name = "IronHint",
                                          .from = At(table, kIronRest),
                                          .to = At(table, kSheetCentre),
                                          .seconds = kHintSeconds,
                                          .depth = kHintDepth});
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
    engine::Node& hint = DragHint(
        container, {.name = std::move(name), .from = from, .to = to, .seconds = kHintSeconds, .depth = kHintDepth});
    hint.GetComponent<engine::TextureWidget>()->SetEnabled(false);
    return hint;
}

game::ChalkLines& BuildChalk(engine::World& world, engine::Node& table) {
    engine::Node& box = StepContainer(table, Container("ChalkBox", table, kChalkBoxRest));
    Picture(box, {.name = "ChalkBoxPicture",
                  .path = "Sewing/ChalkBox",
                  .size = {kChalkBoxWidth, kChalkBoxHeight},
                  .depth = kBoxDepth});
    const auto picture = world.services().resources->LoadTexture("Sewing/Chalk");
    engine::Node& stand = Stand(box, "ChalkStand", Rel(kChalkRest, kChalkBoxRest));
    engine::Node& chalk = ToolNode(stand, {.name = "Chalk",
                                           .picture = picture,
                                           .touch = {kChalkTouch, kChalkTouch},
                                           .depth = kToolDepth,
                                           .initialPosFlag = false});
    const Vec3 tip = Offset(kChalkTip);
    AddTweens(chalk, kChalkTweens, kChalkRest, tip);
    auto& step = chalk.AddComponent<game::ChalkLines>();
    std::vector<Vec3> circles(game::ChalkLines::kEdges.size());
    for (const auto& e : game::ChalkLines::kEdges) circles[e.circle] = Landing(table, e.tag, e.offset) + tip;
    step.greenCircles = TargetCircles(
        table,
        {.name = "ChalkCircle", .positions = circles, .picture = kTarget, .sizePx = kTargetPx, .depth = kCircleDepth});
    // The hint leads to the right edge, the one the chalk reaches first.
    step.gesture = &ContainerHint(box, "ChalkHint", stand.localPosition,
                                  Rel(ByTag(kChalkPaths, "LineRight").strokes[0].from, kChalkBoxRest));
    OnLanded(box, {}, {engine::Bind<&game::ChalkLines::TurnGestureOn>(step)});
    step.chalkBox = &box;
    return step;
}

std::vector<game::Pins*> BuildPins(engine::World& world, engine::Node& table, engine::Node*& container) {
    engine::Node& cushion = StepContainer(table, Container("PinContainer", table, kPincushionRest));
    container = &cushion;
    Picture(cushion, {.name = "Pincushion",
                      .path = "Sewing/Pincushion",
                      .size = {kPincushionWidth, kPincushionHeight},
                      .depth = kBoxDepth});
    std::vector<Vec3> spots(game::Pins::kPinCount);
    for (const auto& e : game::Pins::kEdges) {
        spots[e.firstCircle] = Landing(table, e.tag, e.firstOffset) + Offset(kPinPoint);
        spots[e.secondCircle] = Landing(table, e.tag, e.secondOffset) + Offset(kPinPoint);
    }
    const auto circles = TargetCircles(
        table,
        {.name = "PinCircle", .positions = spots, .picture = kTarget, .sizePx = kTargetPx, .depth = kCircleDepth});
    // The hint runs from the first pin's head to the right edge's first spot, the edge the
    // cushion's pins reach first.
    const Vec3 cushionRest = At(table, kPincushionRest);
    engine::Node& hint = ContainerHint(cushion, "PinHint", Offset(kPinRests[0]) + Offset(kPinHead),
                                       spots[ByTag(game::Pins::kEdges, "LineRight").firstCircle] - cushionRest);
    std::vector<game::Pins*> pins;
    for (std::size_t i = 0; i < kPinRests.size(); ++i) {
        const auto picture = world.services().resources->LoadTexture(kPinPictures[i % kPinPictures.size()]);
        const int depth = kToolDepth + (i < kPinRests.size() / 2 ? 0 : 1);  // the front row
        const std::string name = "Pin" + std::to_string(i);
        engine::Node& stand = Stand(cushion, name + "Stand", Offset(kPinRests[i]));
        engine::Node& pin = ToolNode(stand, {.name = name,
                                             .picture = picture,
                                             .touch = {kPinTouch, kPinTouch},
                                             .depth = depth,
                                             .initialPosFlag = false});
        pin.GetComponent<engine::BoxCollider>()->center = Offset(kPinHead);
        auto& step = pin.AddComponent<game::Pins>();
        step.circlesGesture = circles;
        step.gesture = &hint;
        step.pinsContainer = &cushion;
        pins.push_back(&step);
    }
    OnLanded(cushion, {},
             {engine::Bind<&game::Pins::TurnGestureOn>(*pins.front()),
              engine::Bind<&game::Pins::ShowFreeSpots>(*pins.front())});
    return pins;
}

game::Scissor& BuildScissors(engine::World& world, engine::Node& table) {
    // The container's origin is the scissors' resting place: it is their stand.
    engine::Node& holder = StepContainer(table, Container("ScissorContainer", table, kScissorsRest));
    auto& resources = *world.services().resources;
    const auto onTable = resources.LoadTexture("Sewing/ScissorsOnTable");
    engine::Node& scissors = ToolNode(holder, {.name = "Scissors",
                                               .picture = onTable,
                                               .touch = {kScissorsTouchWidth, kScissorsTouchHeight},
                                               .depth = kToolDepth,
                                               .initialPosFlag = false});
    AddTweens(scissors, kCutTweens, kScissorsRest, {});
    auto& step = scissors.AddComponent<game::Scissor>();
    step.scissorOnTable = onTable;
    step.cuttinScissor = resources.LoadTexture("Sewing/ScissorsClosed");
    step.scissorOnScreen = resources.LoadTexture("Sewing/ScissorsOpen");
    step.gesture = &ContainerHint(holder, "ScissorHint", {},
                                  Rel(ByTag(kCutPaths, "LineRight").strokes[0].move.from, kScissorsRest));
    step.scissorContainer = &holder;
    OnLanded(holder, {}, {engine::Bind<&game::Scissor::TurnGestureOn>(step)});
    return step;
}

}  // namespace

std::vector<FabricLook> GamePlayFabrics() {
    std::vector<FabricLook> looks{{kCloth.path, {kCloth.width, kCloth.height}}};
    for (const Strip& strip : kStrips)
        looks.push_back({strip.picture.path, {strip.picture.width, strip.picture.height}});
    return looks;
}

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
    Target(table, {.name = "ClothArea",
                   .tag = game::SprayBottle::kTargetTag,
                   .position = At(table, kSheetCentre),
                   .size = {kSheetWidth, kSheetHeight}});

    engine::Node& bar = PlacedPicture(table, kProgressBar, kBarDepth);
    engine::Node& filler = Picture(bar, {.name = "ProgressFill",
                                         .path = kProgressFill,
                                         .size = {kProgressBar.width, kProgressBar.height},
                                         .depth = kBarDepth + 1});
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
    for (const auto& [field, cut] : cloth.cuts) scissors.*field = cut;
    // What fades once the cloth is cut: the strips, the chalk lines and the pins,
    // leaving the cut cloth alone on the mat.
    scissors.extraObjects = cloth.fades;
    scissors.extraObjects.insert(scissors.extraObjects.end(), edges.fades.begin(), edges.fades.end());
    for (game::Pins* pin : pins) scissors.extraObjects.emplace_back(&Fade(pin->node()));

    // The longest screen of a dress, where the box's wait is most often over.
    SurpriseBox(world, root, Screen(kSurpriseAt), kSurpriseDepth);
    BuildInGameMenus(world, root);
    // The machine set-up comes next.
    FabricAhead(root, MachineSetUpFabrics());
    return root;
}

}  // namespace scene
