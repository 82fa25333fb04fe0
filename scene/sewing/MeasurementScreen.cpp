#include "scene/sewing/MeasurementScreen.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/OnHidden.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/dressup/SelectionScreenPanel.h"
#include "game/navigation/GameNavigationController.h"
#include "game/sewing/MeasurementTape.h"
#include "scene/Toolkit.h"
#include "scene/dressup/DressChoice.h"
#include "scene/menus/SettingsMenu.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

using engine::Vec2;
using engine::Vec3;

// Layers of this screen, in front of the backdrop and behind the corner menu.
constexpr int kGirlDepth = 10, kSpotDepth = 20, kScaleDepth = 30, kLabelDepth = 40;
constexpr int kTapeDepth = 60, kHintDepth = 70, kDimDepth = 100, kSurpriseDepth = 110, kSkipDepth = 120;

// One measurement: where its spot is on the girl (her canvas pixels, assets/STYLE.md), the line
// the tape's stroke runs along (it lands on `from`), how long the stroke takes (about as long as
// the fill grows), where its scale stands on the frame and on which side of the girl, and the
// size its label shows, in centimetres. The arm is measured from the wrist up, so the trailing ribbon stays off
// her face.
struct Measure {
    std::string_view name;
    Vec2 ring;
    Vec2 from, to;
    float strokeSeconds;
    Vec2 scaleAt;
    bool leftOfGirl;
    int centimetres;
};
constexpr std::array<Measure, game::MeasurementTape::kMeasurementCount> kMeasures = {{
    {"Shoulders", {300, 412}, {214, 412}, {386, 412}, 1.0f, {1330, 462}, false, 27},
    {"Breast", {300, 482}, {222, 482}, {378, 482}, 1.0f, {1330, 532}, false, 57},
    {"Waist", {300, 560}, {236, 560}, {364, 560}, 1.25f, {1330, 610}, false, 53},
    {"Hip", {300, 630}, {218, 630}, {382, 630}, 1.15f, {1330, 680}, false, 59},
    {"Arm", {200, 543}, {176, 670}, {236, 444}, 1.0f, {590, 593}, true, 39},
}};

constexpr Vec2 kTapeRest = {1290, 985};  // on the rug, clear of the basket
constexpr int kTapeTouchPx = 130;        // the case, not the ribbon
constexpr float kTapeTurnSeconds = 0.5f, kHintSeconds = 1.6f;

// A spot's ring, line ends and line; its target reaches a little past both ends of the line.
constexpr int kSpotPx = 120, kSpotEndPx = 32, kSpotLineHeightPx = 20, kTargetMarginPx = 60, kTargetHeightPx = 110;
constexpr float kSpotPulseSeconds = 0.6f;
constexpr Vec3 kSpotPulseScale = {1.12f, 1.12f, 1};

// The scale, and the size tag that pops up on the girl's side of it, its tip pointing at her;
// the tag's body, where the text goes, is right of its hole.
constexpr int kScaleWidth = 440, kScaleHeight = 72, kTagWidth = 240, kTagHeight = 120;
constexpr float kLabelInsideScalePx = 110, kTagTextRightPx = 18, kLabelPopSeconds = 0.35f;
constexpr Vec3 kLabelPopFrom = {0.3f, 0.3f, 1};

constexpr Vec2 kSkipAt = {330, 940};  // the icon's centre: the face stands 10 px lower
// Over the window, clear of the arm's scale and the skip button. On the screen's root, so its
// clock starts with the screen.
constexpr Vec2 kSurpriseAt = {440, 390};

// The dress choice, over the dimmed room, beside the surprise box and behind the corner menus.
constexpr int kChoiceDepth = kDimDepth + 1;
constexpr Vec3 kChoicePopFrom = {0.85f, 0.85f, 1};
constexpr float kChoicePopSeconds = 0.25f;

// The next button goes through the dress selection screen, which the final photo's next-dress
// buttons go back to, and on to the sewing: the child sees no extra screen.
void BindNext(engine::World& world, engine::Node& next, game::SelectionScreenPanel& panel) {
    if (auto* nav = game::GameNavigationController::Instance(world))
        next.GetComponent<engine::Button>()->onClick.push_back(
            engine::Bind<&game::GameNavigationController::PushPanelNamed>(
                *nav, game::GameStateName(game::GameState::DressSelection)));
    OnClick<&game::DressGridPanel::OnNextButtonClicked>(next, panel);
}

// A spot: the dashed line with its two ends, the pulsing ring the child aims for, and the
// target the tape snaps onto, placed where the stroke begins and covering the whole line.
engine::Node& BuildSpot(engine::Node& parent, const Measure& m) {
    engine::Node& spot = ChildAt(parent, std::string(m.name) + "Spot", OnGirl(m.ring));
    const float length = LengthPx(m.from, m.to);
    const float angle = AngleDeg(m.from, m.to);
    engine::Node& line = Picture(spot, {.name = "Line",
                                        .path = "Sewing/SpotLine",
                                        .position = OnGirl(spot, (m.from + m.to) * 0.5f),
                                        .size = {static_cast<int>(std::lround(length)), kSpotLineHeightPx},
                                        .depth = kSpotDepth});
    line.SetLocalEulerAngles({0, 0, angle});
    for (auto [end, at] : {std::pair{"Start", m.from}, std::pair{"End", m.to}})
        Picture(spot, {.name = end,
                       .path = "Sewing/SpotEnd",
                       .position = OnGirl(spot, at),
                       .size = {kSpotEndPx, kSpotEndPx},
                       .depth = kSpotDepth + 1});
    Pulse(Picture(spot, {.name = "Ring", .path = "Sewing/Spot", .size = {kSpotPx, kSpotPx}, .depth = kSpotDepth + 2}),
          Vec3::One(), kSpotPulseScale, kSpotPulseSeconds);
    Target(spot, {.name = "Target",
                  .tag = game::MeasurementTape::kTargetTag,
                  .position = OnGirl(spot, m.from),
                  .size = {length + kTargetMarginPx, kTargetHeightPx},
                  .degrees = angle,
                  .centre = Px(length * 0.5f, 0)});
    return spot;
}

// A size label under the parent that pops it up, where the scale stood; returns the label.
engine::Node& BuildSizeLabel(engine::Node& parent, const Measure& m) {
    const float inward = m.leftOfGirl ? kLabelInsideScalePx : -kLabelInsideScalePx;
    engine::Node& pop = ChildAt(parent, std::string(m.name) + "LabelPop", Screen(m.scaleAt.x + inward, m.scaleAt.y));
    PopUp(pop, kLabelPopFrom, kLabelPopSeconds, engine::Curve::BackOut);
    engine::Node& label = Picture(pop, {.name = std::string(m.name) + "Label",
                                        .path = "Sewing/SizeTag",
                                        .size = {kTagWidth, kTagHeight},
                                        .depth = kLabelDepth});
    engine::Node& text = Label(label, {.name = "Size",
                                       // xgettext:python-brace-format
                                       .text = Fill(Tr("{cm} cm"), fmt::arg("cm", m.centimetres)),
                                       .position = Px(kTagTextRightPx, 0),
                                       .size = {kTagWidth - 60, kTagHeight - 30},
                                       .style = {52, layout::kWhite, layout::kInk, 5},
                                       .depth = kLabelDepth + 1})
                             .node();
    if (m.leftOfGirl) {
        // Mirrored so the tip points right, at her; the letters are mirrored back.
        label.localScale = {-1, 1, 1};
        text.localScale = {-1, 1, 1};
    }
    label.SetActive(false);
    return label;
}

// The tape: position tween 0 is the move to target, 1 to 5 the strokes, then the arm's turn,
// for which the case turns so that it runs up the arm with the ribbon trailing behind.
game::MeasurementTape& BuildTape(engine::Node& parent, engine::World& world) {
    const auto onScreen = world.services().resources->LoadTexture("Sewing/TapeOnScreen");
    engine::Node& tape = ToolNode(parent, {.name = "MeasurementTape",
                                           .position = Screen(kTapeRest) - parent.position(),
                                           .picture = onScreen,
                                           .touch = {kTapeTouchPx, kTapeTouchPx},
                                           .depth = kTapeDepth});
    for (const Measure& m : kMeasures) AddStroke(tape, OnGirl(parent, m.from), OnGirl(parent, m.to), m.strokeSeconds);
    const Measure& arm = kMeasures[game::MeasurementTape::kArm];
    AddTurn(tape, {0, 0, AngleDeg(arm.from, arm.to)}, kTapeTurnSeconds);
    auto& step = tape.AddComponent<game::MeasurementTape>();
    step.tapeOnScreen = onScreen;
    step.tapeOnTable = world.services().resources->LoadTexture("Sewing/TapeOnTable");
    return step;
}

}  // namespace

engine::Node& BuildSelectionScreenPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::SelectionScreenPanel>(world, parent, "SelectionScreenPanel");
    engine::Node& root = panel.node();

    Backdrop(root);
    Girl(root, kGirlDepth);

    engine::Node& measurement = root.AddChild("Measurement");
    std::array<engine::Node*, kMeasures.size()> spots{};
    std::array<engine::TextureWidget*, kMeasures.size()> scales{};
    std::vector<engine::Ref<engine::Node>> labels, hints;
    for (std::size_t i = 0; i < kMeasures.size(); ++i) {
        const Measure& m = kMeasures[i];
        spots[i] = &BuildSpot(measurement, m);
        // A scale: its fill on the scale's own node, between its back and its ruler frame.
        engine::Node& scale = ChildAt(measurement, std::string(m.name) + "Scale", Screen(m.scaleAt));
        scales[i] = &Gauge(scale, {.back = "Sewing/ScaleBack",
                                   .fill = "Sewing/ScaleFill",
                                   .frame = "Sewing/ScaleFrame",
                                   .size = {kScaleWidth, kScaleHeight},
                                   .depth = kScaleDepth});
        scale.SetActive(false);
        labels.emplace_back(&BuildSizeLabel(measurement, m));
    }
    game::MeasurementTape& tape = BuildTape(measurement, world);
    for (std::size_t i = 0; i < kMeasures.size(); ++i) {
        hints.emplace_back(&DragHint(measurement, {.name = std::string(kMeasures[i].name) + "Hint",
                                                   .from = tape.node().localPosition,
                                                   .to = OnGirl(measurement, kMeasures[i].ring),
                                                   .seconds = kHintSeconds,
                                                   .depth = kHintDepth}));
        if (i == 0) continue;  // only the first measurement is on show at the start
        spots[i]->SetActive(false);
        hints[i]->SetActive(false);
    }

    // Once the fifth measurement is done the tape hides itself: the room dims and the dress
    // choice pops up over it.
    engine::Node& dim = root.AddChild("BlackLayer");
    AddVeil(dim, kDimDepth);
    dim.SetActive(false);
    tape.blackLayer = &dim;
    engine::Node& dressGrid = root.AddChild("DressGrid");
    BindNext(world, BuildDressChoice(world, dressGrid, panel, kChoiceDepth), panel);
    tape.popup = &PopUp(dressGrid, kChoicePopFrom, kChoicePopSeconds, engine::Curve::BackOut);
    dressGrid.SetActive(false);

    tape.bodySizeLabels = labels;
    tape.gesture = hints;
    tape.scale = &scales[0]->node();
    tape.scaleFill = scales[0];
    tape.container = spots[0];
    tape.breastContainer = spots[1];
    tape.breastScale = scales[1];
    tape.darmyanWalaContainer = spots[2];
    tape.darmyanWalaScale = scales[2];
    tape.hipContainer = spots[3];
    tape.hipScale = scales[3];
    tape.armContainer = spots[4];
    tape.armScale = scales[4];

    engine::Node& skip = RoundButton(
        root, {.name = "SkipButton", .icon = "UI/Icons/Next", .position = Screen(kSkipAt), .depth = kSkipDepth});
    OnClick<&game::SelectionScreenPanel::SkipBtnClicked>(skip, panel);
    skip.SetActive(false);  // the panel shows it from the second play-through on
    panel.skipBtn = &skip;

    tape.node().AddComponent<engine::OnHidden>().calls.push_back(
        [dim = engine::Ref<engine::Node>(dim), choice = engine::Ref<engine::Node>(dressGrid),
         pop = engine::Ref<engine::TweenScale>(tape.popup), skipButton = engine::Ref<engine::Node>(skip)] {
            if (dim) dim->SetActive(true);
            if (skipButton) skipButton->SetActive(false);
            if (choice) choice->SetActive(true);
            if (pop) pop->PlayForward();
        });
    SurpriseBox(world, root, Screen(kSurpriseAt), kSurpriseDepth);
    BuildInGameMenus(world, root);
    return root;
}

}  // namespace scene
