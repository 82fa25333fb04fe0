#include "scene/sewing/MeasurementScreen.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/DragObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/dressup/SelectionScreenPanel.h"
#include "game/sewing/MeasurementTape.h"
#include "game/sewing/ToolController.h"
#include "scene/Layout.h"
#include "scene/menus/SettingsMenu.h"

namespace scene {
namespace {

using engine::Vec2;
using engine::Vec3;

// Layers of this screen, in front of the backdrop and behind the corner menu.
constexpr int kGirlDepth = 10;
constexpr int kSpotDepth = 20;
constexpr int kScaleDepth = 30;
constexpr int kLabelDepth = 40;
constexpr int kTapeDepth = 60;
constexpr int kHintDepth = 70;
constexpr int kDimDepth = 100;
constexpr int kSkipDepth = 120;

// The girl's canvas on the frame (design pixels, y down) and her native size.
constexpr Vec2 kGirlCanvas = {660, 50};
using layout::kGirlHeight;
using layout::kGirlWidth;

// One measurement: where its spot is on the girl (her canvas pixels), the line the tape's
// stroke runs along (it lands on `from`), how long the stroke takes (about as long as the fill
// grows), where its scale stands on the frame and on which side of the girl, and the size its
// label shows. The arm is measured from the wrist up, so the trailing ribbon stays off her face.
struct Measure {
    std::string_view name;
    Vec2 ring;
    Vec2 from, to;
    float strokeSeconds;
    Vec2 scaleAt;
    bool leftOfGirl;
    std::string_view size;
};
constexpr std::array<Measure, game::MeasurementTape::kMeasurementCount> kMeasures = {{
    {"Shoulders", {300, 412}, {214, 412}, {386, 412}, 1.0f, {1330, 462}, false, "27 cm"},
    {"Breast", {300, 482}, {222, 482}, {378, 482}, 1.0f, {1330, 532}, false, "57 cm"},
    {"Waist", {300, 560}, {236, 560}, {364, 560}, 1.25f, {1330, 610}, false, "53 cm"},
    {"Hip", {300, 630}, {218, 630}, {382, 630}, 1.15f, {1330, 680}, false, "59 cm"},
    {"Arm", {200, 543}, {176, 670}, {236, 444}, 1.0f, {590, 593}, true, "39 cm"},
}};

constexpr Vec2 kTapeRest = {1290, 985};  // on the rug, clear of the basket
constexpr int kTapeTouchPx = 130;        // the case, not the ribbon
constexpr float kTapeTurnSeconds = 0.5f;

constexpr int kSpotPx = 120;
constexpr int kSpotEndPx = 32;
constexpr int kSpotLineHeightPx = 20;
constexpr int kTargetMarginPx = 60;  // the target reaches a little past both ends of the line
constexpr int kTargetHeightPx = 110;
constexpr float kSpotPulseSeconds = 0.6f;
constexpr Vec3 kSpotPulseScale = {1.12f, 1.12f, 1};

constexpr int kScaleWidth = 440;
constexpr int kScaleHeight = 72;
constexpr float kLabelInsideScalePx = 110;  // toward the girl: the tag's tip points at her
constexpr int kTagWidth = 240;
constexpr int kTagHeight = 120;
constexpr float kTagTextRightPx = 18;  // the tag's body is right of its hole
constexpr int kTagFontSize = 52;
constexpr Vec3 kLabelPopFrom = {0.3f, 0.3f, 1};
constexpr float kLabelPopSeconds = 0.35f;

constexpr int kHandPx = 160;
constexpr Vec2 kFingertipFromHandCentrePx = {-42, -58};  // UI/HandPress touches at (38, 22)
constexpr float kHintSeconds = 1.6f;

constexpr Vec2 kSkipAt = {330, 950};
constexpr int kRoundButtonPx = 180;
constexpr int kIconPx = 120;
constexpr float kIconAboveCentrePx = 10;  // the round face sits above the button's base

constexpr float k = engine::kWorldPerDesignPixel;

// A point on the 1920 x 1080 frame (y down) in world units.
Vec3 Frame(Vec2 px) { return {(px.x - layout::kScreenWidth * 0.5f) * k, (layout::kScreenHeight * 0.5f - px.y) * k, 0}; }
Vec3 OnGirl(Vec2 px) { return Frame({px.x + kGirlCanvas.x, px.y + kGirlCanvas.y}); }
float LengthPx(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }
// Screen angle of the line from a to b, in degrees counter-clockwise (y up).
float AngleDeg(Vec2 a, Vec2 b) { return std::atan2(-(b.y - a.y), b.x - a.x) * engine::kRadToDeg; }

engine::TextureWidget& Picture(engine::Node& node, std::string_view path, int width, int height, int depth) {
    auto& picture = node.AddComponent<engine::TextureWidget>();
    picture.SetTexture(path);
    picture.SetSize(width, height);
    picture.depth = depth;
    return picture;
}

engine::Node& Child(engine::Node& parent, const std::string& name, Vec3 worldPoint) {
    engine::Node& node = parent.AddChild(name);
    node.localPosition = worldPoint - parent.position();
    return node;
}

// A spot: the dashed line with its two ends, the pulsing ring the child aims for, and the
// target the tape snaps onto, placed where the stroke begins and covering the whole line.
engine::Node& BuildSpot(engine::Node& parent, const Measure& m) {
    engine::Node& spot = Child(parent, std::string(m.name) + "Spot", OnGirl(m.ring));
    const float length = LengthPx(m.from, m.to);
    const float angle = AngleDeg(m.from, m.to);

    engine::Node& line = Child(spot, "Line", OnGirl({(m.from.x + m.to.x) * 0.5f, (m.from.y + m.to.y) * 0.5f}));
    line.SetLocalEulerAngles({0, 0, angle});
    Picture(line, "Sewing/SpotLine", static_cast<int>(std::lround(length)), kSpotLineHeightPx, kSpotDepth);
    Picture(Child(spot, "Start", OnGirl(m.from)), "Sewing/SpotEnd", kSpotEndPx, kSpotEndPx, kSpotDepth + 1);
    Picture(Child(spot, "End", OnGirl(m.to)), "Sewing/SpotEnd", kSpotEndPx, kSpotEndPx, kSpotDepth + 1);

    engine::Node& ring = spot.AddChild("Ring");
    Picture(ring, "Sewing/Spot", kSpotPx, kSpotPx, kSpotDepth + 2);
    auto& pulse = ring.AddComponent<engine::TweenScale>();
    pulse.from = Vec3::One();
    pulse.to = kSpotPulseScale;
    pulse.duration = kSpotPulseSeconds;
    pulse.curve = engine::Curve::EaseInOut;
    pulse.style = engine::TweenStyle::PingPong;

    engine::Node& target = Child(spot, "Target", OnGirl(m.from));
    target.tag = std::string(game::MeasurementTape::kTargetTag);
    target.SetLocalEulerAngles({0, 0, angle});
    auto& collider = target.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, length + kTargetMarginPx, kTargetHeightPx);
    collider.center = {length * 0.5f * k, 0, 0};
    return spot;
}

// A scale: the fill widget on the scale's own node, between its back and its ruler frame.
engine::TextureWidget& BuildScale(engine::Node& parent, const Measure& m) {
    engine::Node& node = Child(parent, std::string(m.name) + "Scale", Frame(m.scaleAt));
    auto& fill = Picture(node, "Sewing/ScaleFill", kScaleWidth, kScaleHeight, kScaleDepth + 1);
    fill.fillDirection = engine::FillDirection::Horizontal;
    fill.fillAmount = 0;
    Picture(node.AddChild("Back"), "Sewing/ScaleBack", kScaleWidth, kScaleHeight, kScaleDepth);
    Picture(node.AddChild("Frame"), "Sewing/ScaleFrame", kScaleWidth, kScaleHeight, kScaleDepth + 2);
    node.SetActive(false);
    return fill;
}

// A size label under the parent that pops it up, where the scale stood; returns the label.
engine::Node& BuildSizeLabel(engine::Node& parent, const Measure& m) {
    const float inward = m.leftOfGirl ? kLabelInsideScalePx : -kLabelInsideScalePx;
    engine::Node& pop = Child(parent, std::string(m.name) + "LabelPop", Frame({m.scaleAt.x + inward, m.scaleAt.y}));
    auto& tween = pop.AddComponent<engine::TweenScale>();
    tween.from = kLabelPopFrom;
    tween.to = Vec3::One();
    tween.duration = kLabelPopSeconds;
    tween.curve = engine::Curve::BackOut;
    tween.SetEnabled(false);
    pop.localScale = kLabelPopFrom;

    engine::Node& label = pop.AddChild(std::string(m.name) + "Label");
    Picture(label, "Sewing/SizeTag", kTagWidth, kTagHeight, kLabelDepth);
    engine::Node& text = label.AddChild("Size");
    text.localPosition = {kTagTextRightPx * k, 0, 0};
    if (m.leftOfGirl) {
        // Mirrored so the tip points right, at her; the letters are mirrored back.
        label.localScale = {-1, 1, 1};
        text.localScale = {-1, 1, 1};
    }
    auto& size = text.AddComponent<engine::LabelWidget>();
    size.text = std::string(m.size);
    size.fontSize = kTagFontSize;
    size.color = engine::Color::Hex("#FFFFFF");
    size.outlineColor = engine::Color::Hex("#4E2F55");
    size.outlineWidth = 5;
    size.SetSize(kTagWidth - 60, kTagHeight - 30);
    size.depth = kLabelDepth + 1;
    label.SetActive(false);
    return label;
}

// The hand glides from the tape to the spot, over and over, with its fingertip leading.
engine::Node& BuildHint(engine::Node& parent, const Measure& m) {
    const Vec3 toCentre = {-kFingertipFromHandCentrePx.x * k, kFingertipFromHandCentrePx.y * k, 0};
    engine::Node& hint = parent.AddChild(std::string(m.name) + "Hint");
    Picture(hint, "UI/HandPress", kHandPx, kHandPx, kHintDepth);
    auto& glide = hint.AddComponent<engine::TweenPosition>();
    glide.from = Frame(kTapeRest) - parent.position() + toCentre;
    glide.to = OnGirl(m.ring) - parent.position() + toCentre;
    glide.duration = kHintSeconds;
    glide.curve = engine::Curve::EaseInOut;
    glide.style = engine::TweenStyle::Loop;
    hint.localPosition = glide.from;
    return hint;
}

engine::Node& BuildTape(engine::Node& parent, engine::World& world) {
    engine::Node& tape = Child(parent, "MeasurementTape", Frame(kTapeRest));
    auto& picture = tape.AddComponent<engine::TextureWidget>();
    picture.depth = kTapeDepth;
    auto& collider = tape.AddComponent<engine::BoxCollider>();
    collider.isTool = true;
    engine::FitColliderToPixels(collider, kTapeTouchPx, kTapeTouchPx);
    tape.AddComponent<engine::DragObject>();
    tape.AddComponent<game::ToolController>().initial_pos_flag = true;

    // Position tween 0 is the move to target, which the step drives; 1 to 5 are the strokes.
    tape.AddComponent<engine::TweenPosition>().SetEnabled(false);
    for (const Measure& m : kMeasures) {
        auto& stroke = tape.AddComponent<engine::TweenPosition>();
        stroke.from = OnGirl(m.from) - parent.position();
        stroke.to = OnGirl(m.to) - parent.position();
        stroke.duration = m.strokeSeconds;
        stroke.curve = engine::Curve::EaseInOut;
        stroke.ignoreTimeScale = false;  // in step with the fill, which pauses with the game
        stroke.SetEnabled(false);
    }
    // For the arm the case turns so that it runs up the arm with the ribbon trailing behind.
    const Measure& arm = kMeasures[game::MeasurementTape::kArm];
    auto& turn = tape.AddComponent<engine::TweenRotation>();
    turn.to = {0, 0, AngleDeg(arm.from, arm.to)};
    turn.duration = kTapeTurnSeconds;
    turn.curve = engine::Curve::EaseOut;
    turn.SetEnabled(false);

    auto& step = tape.AddComponent<game::MeasurementTape>();
    step.tapeOnScreen = world.services().resources->LoadTexture("Sewing/TapeOnScreen");
    step.tapeOnTable = world.services().resources->LoadTexture("Sewing/TapeOnTable");
    picture.SetTexture(step.tapeOnScreen);
    picture.MakePixelPerfect();
    return tape;
}

engine::Node& BuildSkipButton(engine::Node& parent) {
    engine::Node& skip = Child(parent, "SkipButton", Frame(kSkipAt));
    Picture(skip, layout::kRoundButton, kRoundButtonPx, kRoundButtonPx, kSkipDepth);
    engine::FitColliderToPixels(skip.AddComponent<engine::BoxCollider>(), kRoundButtonPx, kRoundButtonPx);
    skip.AddComponent<engine::Button>();  // its handler comes with the dress choice
    engine::Node& icon = skip.AddChild("Icon");
    icon.localPosition = {0, kIconAboveCentrePx * k, 0};
    Picture(icon, "UI/Icons/Next", kIconPx, kIconPx, kSkipDepth + 1);
    skip.SetActive(false);
    return skip;
}

}  // namespace

engine::Node& BuildSelectionScreenPanel(engine::World& world, engine::Node& parent) {
    engine::Node& root = world.CreateNode("SelectionScreenPanel", &parent);
    auto& panel = root.AddComponent<game::SelectionScreenPanel>();
    panel.state = game::GameState::SelectionScene;
    panel.isPopup = false;

    Picture(root.AddChild("Backdrop"), layout::kBackground, layout::kScreenWidth, layout::kScreenHeight,
            layout::kScreenDepth);
    engine::Node& girl = Child(root, "Girl", OnGirl({kGirlWidth * 0.5f, kGirlHeight * 0.5f}));
    Picture(girl, "Girl/Girl", kGirlWidth, kGirlHeight, kGirlDepth);

    engine::Node& measurement = root.AddChild("Measurement");
    std::array<engine::Node*, kMeasures.size()> spots{};
    std::array<engine::TextureWidget*, kMeasures.size()> fills{};
    std::vector<engine::Ref<engine::Node>> labels, hints;
    for (std::size_t i = 0; i < kMeasures.size(); ++i) {
        spots[i] = &BuildSpot(measurement, kMeasures[i]);
        fills[i] = &BuildScale(measurement, kMeasures[i]);
        labels.emplace_back(&BuildSizeLabel(measurement, kMeasures[i]));
    }
    engine::Node& tape = BuildTape(measurement, world);
    for (const Measure& m : kMeasures) hints.emplace_back(&BuildHint(measurement, m));
    // Only the first measurement is on show at the start.
    for (std::size_t i = 1; i < kMeasures.size(); ++i) {
        spots[i]->SetActive(false);
        hints[i]->SetActive(false);
    }

    // The dress choice takes this place once the tape is gone; the grid comes with it.
    engine::Node& dressGrid = root.AddChild("DressGrid");
    auto& popup = dressGrid.AddComponent<engine::TweenScale>();
    popup.SetEnabled(false);
    dressGrid.SetActive(false);
    engine::Node& dim = root.AddChild("BlackLayer");
    auto& veil = dim.AddComponent<engine::TextureWidget>();
    veil.solid = true;
    veil.color = layout::kVeil;
    veil.SetSize(layout::kScreenWidth, layout::kScreenHeight);
    veil.depth = kDimDepth;
    dim.SetActive(false);

    auto& step = *tape.GetComponent<game::MeasurementTape>();
    step.bodySizeLabels = labels;
    step.gesture = hints;
    step.scale = &fills[0]->node();
    step.scaleFill = fills[0];
    step.container = spots[0];
    step.breastContainer = spots[1];
    step.breastScale = fills[1];
    step.darmyanWalaContainer = spots[2];
    step.darmyanWalaScale = fills[2];
    step.hipContainer = spots[3];
    step.hipScale = fills[3];
    step.armContainer = spots[4];
    step.armScale = fills[4];
    step.blackLayer = &dim;
    step.popup = &popup;

    panel.skipBtn = &BuildSkipButton(root);

    // Home, restart, sound and consent in the settings menu; the corner menu's home, replay and
    // sound buttons navigate and switch the sound too, with the settings handlers bound beside.
    BuildSettingsMenu(world, root);
    BuildCornerButtonMenu(world, root);
    return root;
}

}  // namespace scene
