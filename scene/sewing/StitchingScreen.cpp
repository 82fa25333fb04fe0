#include "scene/sewing/StitchingScreen.h"

#include "scene/dressup/DressupScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/DragObject.h"
#include "engine/input/EventTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/sewing/ClothStitchingMovement.h"
#include "game/sewing/ClothStitchingPanel.h"
#include "game/sewing/MachineNeedle.h"
#include "game/sewing/SeamLane.h"
#include "game/sewing/StitchingGuide.h"
#include "scene/DressColours.h"
#include "scene/SoundManifest.h"
#include "scene/Toolkit.h"
#include "scene/menus/SettingsMenu.h"
#include "scene/sewing/StitchPatterns.h"

namespace scene {
namespace {

using engine::Vec2;
using engine::Vec3;

// Layers, back to front.
constexpr int kTableDepth = 0, kClothDepth = 10, kLaneDepth = 11, kStitchDepth = 12, kLampDepth = 20,
              kWarningDepth = 25, kNeedleDepth = 30, kHeadDepth = 40, kCrackDepth = 50, kButtonDepth = 100,
              kHintDepth = 110;

// The cloth's pivot starts under the head, 234 px above the needle's tip; the cloth hangs from
// it in lengths that join without a seam, long enough to reach the bottom of the frame when the
// needle is at the end of the longest pattern.
constexpr Vec2 kPivot = {960, 240};
constexpr int kClothWidth = 600, kTopHeight = 120, kLengthHeight = 540, kBottomHeight = 130, kLengths = 6;

// The needle: lowest with its canvas at (936, 238), its tip (24, 236) on (960, 474); it lifts
// 28 px and back, 0.3 s each way. Its collider is a small box on the tip.
constexpr Vec2 kNeedleLowest = {960, 358};
constexpr float kNeedleTipBelowCentre = 116, kNeedleLift = 28, kNeedleSeconds = 0.3f;
constexpr int kNeedleTipWidth = 16, kNeedleTipHeight = 20;
constexpr Vec2 kNeedleTip = {960, 474};

constexpr Vec2 kLampLight = {960, 448}, kHead = {1340, 240};
constexpr Vec2 kLeftArrow = {420, 890}, kRightArrow = {1500, 890}, kRefresh = {960, 710};  // icon centres
// An arrow held down turns the cloth again, a step at a time, while the finger stays: a child
// who holds on until the needle comes back is not asked to tap faster than she can. A tap, even
// a slow one, is one step.
constexpr float kArrowRepeatDelay = 0.4f, kArrowRepeatEvery = 0.3f;

// Where the child holds the cloth: all of it that shows below the head. A third of the finger's
// sideways way moves posFinished, so a 240 px slide tilts the cloth fully.
constexpr Vec2 kHandle = {960, 716};
constexpr int kHandleWidth = 600, kHandleHeight = 728;
constexpr float kHandleFollows = 0.3f;

// The hand that shows which arrow to tap presses on the arrow's icon from below and lifts again.
constexpr Vec3 kTapFrom = Px(26, 34);
constexpr float kTapSeconds = 0.45f;

// The warning at a needle near a side: a warm glow under the needle's tip with shake marks
// either side, wobbling.
constexpr Vec2 kWarning = {960, 462};
constexpr Size kWarningSize = {300, 180};
constexpr float kWobbleDegrees = 7, kWobbleSeconds = 0.12f;

// The side posts: squares just outside the lane, every few pixels along it, none reaching into
// the lane where it bends; the end bar spans the lane.
constexpr float kPostSize = 28, kPostSpacing = 12, kFinalHeight = 24;

// A point on the cloth, given in cloth pixels (x right, y down from the pivot).
Vec3 OnCloth(Vec2 p) {
    return Px(p.x, p.y);
}

float DistanceToLine(Vec2 p, const std::vector<Vec2>& line) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec2 a = line[i - 1], ab = line[i] - a, ap = p - a;
        const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        best = std::min(best, std::hypot(ap.x - ab.x * t, ap.y - ab.y * t));
    }
    return best;
}

void AddPosts(engine::Node& pattern, const StitchPattern& p) {
    const float offset = p.halfWidth + kPostSize * 0.5f;
    int count = 0;
    for (std::size_t i = 1; i < p.centre.size(); ++i) {
        const Vec2 a = p.centre[i - 1], b = p.centre[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const Vec2 normal = {(b.y - a.y) / length, -(b.x - a.x) / length};
        for (float along = 0; along < length; along += kPostSpacing) {
            const Vec2 at = a + (b - a) * (along / length);
            for (float side : {-1.0f, 1.0f}) {
                const Vec2 post = at + normal * (offset * side);
                if (DistanceToLine(post, p.centre) < offset - 0.5f) continue;  // inside a bend
                Target(pattern, {.name = "Side" + std::to_string(count++),
                                 .tag = game::MachineNeedle::kSideTag,
                                 .position = OnCloth(post),
                                 .size = {kPostSize, kPostSize}});
            }
        }
    }
    const Vec2 end = p.centre.back(), before = p.centre[p.centre.size() - 2];
    Target(pattern, {.name = "Final",
                     .tag = game::MachineNeedle::kFinalTag,
                     .position = OnCloth(end),
                     .size = {p.halfWidth * 2, kFinalHeight},
                     .degrees = std::atan2(end.x - before.x, end.y - before.y) * engine::kRadToDeg});
}

engine::TextureWidget& ClothPicture(engine::Node& parent, std::string name, std::string_view art, float centreY,
                                    int height, int depth) {
    engine::Node& node = Picture(parent, {.name = std::move(name),
                                          .path = art,
                                          .position = OnCloth({0, centreY}),
                                          .size = {kClothWidth, height},
                                          .depth = depth});
    auto& picture = *node.GetComponent<engine::TextureWidget>();
    picture.shearWhenTurned = true;  // the cloth turns a few degrees at most while it is steered
    return picture;
}

// A pattern's node on the cloth, hidden: its lane and stitches, its side posts and end bar, and
// the lane the needle is read against.
engine::Node& PatternNode(engine::Node& cloth, std::string name, const StitchPattern& p,
                          game::ClothStitchingPanel& panel, game::StitchingGuide& guide) {
    engine::Node& pattern = cloth.AddChild(std::move(name));
    const float centreY = p.artTop + p.artHeight * 0.5f;
    const int height = static_cast<int>(p.artHeight);
    ClothPicture(pattern, "Lane", p.lane, centreY, height, kLaneDepth);
    panel.dotLine.emplace_back(&ClothPicture(pattern, "Stitches", p.stitches, centreY, height, kStitchDepth));
    AddPosts(pattern, p);
    auto& lane = pattern.AddComponent<game::SeamLane>();
    lane.centre = p.centre;
    lane.halfWidth = p.halfWidth;
    guide.lanes.emplace_back(&lane);
    pattern.SetActive(false);
    return pattern;
}

std::vector<engine::Color> ThreadColours() {
    // The thread matches the dress: the stitches' ink rim carries them on the cloth.
    std::vector<engine::Color> colours;
    for (const DressColour& c : kDressColours) colours.push_back(c.cloth);
    return colours;
}

}  // namespace

std::vector<FabricLook> ClothStitchingFabrics() {
    return {{"Machine/StitchClothTop", {kClothWidth, kTopHeight}},
            {"Machine/StitchCloth", {kClothWidth, kLengthHeight}},
            {"Machine/StitchClothBottom", {kClothWidth, kBottomHeight}}};
}

engine::Node& BuildClothStitchingPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::ClothStitchingPanel>(world, parent, "ClothStitchingPanel");
    engine::Node& root = panel.node();
    Picture(root, {.name = "Table",
                   .path = "Machine/StitchTable",
                   .size = {layout::kScreenWidth, layout::kScreenHeight},
                   .depth = kTableDepth});

    engine::Node& cloth = ChildAt(root, "Cloth", Screen(kPivot));
    panel.cloth.emplace_back(&ClothPicture(cloth, "Top", "Machine/StitchClothTop", 0, kTopHeight, kClothDepth));
    float top = kTopHeight * 0.5f;
    for (int i = 0; i < kLengths; ++i, top += kLengthHeight)
        panel.cloth.emplace_back(&ClothPicture(cloth, "Length" + std::to_string(i), "Machine/StitchCloth",
                                               top + kLengthHeight * 0.5f, kLengthHeight, kClothDepth));
    panel.cloth.emplace_back(&ClothPicture(cloth, "Bottom", "Machine/StitchClothBottom", top + kBottomHeight * 0.5f,
                                           kBottomHeight, kClothDepth));

    auto& movement = cloth.AddComponent<game::ClothStitchingMovement>();
    auto& guide = root.AddComponent<game::StitchingGuide>();
    for (std::size_t i = 0; i < StitchPatterns().size(); ++i) {
        engine::Node& pattern = PatternNode(cloth, "Pattern" + std::to_string(i), StitchPatterns()[i], panel, guide);
        movement.whiteDots.emplace_back(pattern.Find("Lane")->GetComponent<engine::TextureWidget>());
        panel.patterns.emplace_back(&pattern);
        panel.gentlePatterns.emplace_back(
            &PatternNode(cloth, "GentlePattern" + std::to_string(i), GentleStitchPatterns()[i], panel, guide));
    }
    panel.threadColors = ThreadColours();

    movement.posStart = &ChildAt(root, "PosStart", Screen(kPivot));
    engine::Node& handle = ChildAt(root, "PosFinished", Screen(kHandle));
    engine::FitColliderToPixels(handle.AddComponent<engine::BoxCollider>(), kHandleWidth, kHandleHeight);
    handle.AddComponent<engine::DragObject>().dragMovement = {kHandleFollows, 0, 0};
    handle.AddComponent<engine::EventTrigger>().onPress.push_back(
        engine::Bind<&game::ClothStitchingMovement::OnClothPressed>(movement));
    movement.posFinished = &handle;

    Picture(root, {.name = "LampLight",
                   .path = "Machine/LampLight",
                   .position = Screen(kLampLight),
                   .size = {400, 120},
                   .depth = kLampDepth});
    engine::Node& needle = Picture(root, {.name = "Needle",
                                          .path = "Machine/Needle",
                                          .position = Screen(kNeedleLowest),
                                          .size = {48, 240},
                                          .depth = kNeedleDepth});
    auto& bob = Glide(needle, {.from = needle.localPosition,
                               .to = needle.localPosition + Px(0, -kNeedleLift),
                               .seconds = kNeedleSeconds,
                               .style = engine::TweenStyle::PingPong});
    bob.ignoreTimeScale = false;  // a paused game holds the needle too
    movement.machineNeedle = &bob;
    auto& tip = needle.AddComponent<engine::BoxCollider>();
    tip.isTool = true;
    engine::FitColliderToPixels(tip, kNeedleTipWidth, kNeedleTipHeight);
    tip.center = Px(0, kNeedleTipBelowCentre);
    auto& needleStep = needle.AddComponent<game::MachineNeedle>();
    guide.needleTip = &tip;
    engine::Node& warning = Picture(root, {.name = "NeedleWarning",
                                           .path = "Machine/NeedleWarning",
                                           .position = Screen(kWarning),
                                           .size = kWarningSize,
                                           .depth = kWarningDepth});
    Rock(warning, kWobbleDegrees, kWobbleSeconds);
    warning.SetActive(false);
    guide.warning = &warning;
    root.AddComponent<engine::AudioSource>();
    if (const sounds::ClipInfo* clip = sounds::FindClip("NeedleWarning"))
        guide.needleWarningSound = world.services().resources->LoadAudioClip(sounds::ResourcePath(*clip));
    Picture(
        root,
        {.name = "Head", .path = "Machine/Head", .position = Screen(kHead), .size = {1160, 480}, .depth = kHeadDepth});
    engine::Node& crack = Picture(root, {.name = "Crack",
                                         .path = "Machine/NeedleCrack",
                                         .position = Screen(kNeedleTip),
                                         .size = {240, 200},
                                         .depth = kCrackDepth});
    crack.SetActive(false);
    needleStep.crack = &crack;

    engine::Node& left = RoundButton(
        root,
        {.name = "LeftArrow", .icon = "UI/Icons/TurnLeft", .position = Screen(kLeftArrow), .depth = kButtonDepth});
    OnClick<&game::ClothStitchingMovement::OnLeftArrowClicked>(left, movement);
    engine::Node& right = RoundButton(
        root,
        {.name = "RightArrow", .icon = "UI/Icons/TurnRight", .position = Screen(kRightArrow), .depth = kButtonDepth});
    OnClick<&game::ClothStitchingMovement::OnRightArrowClicked>(right, movement);
    for (engine::Node* arrow : {&left, &right}) {
        auto* button = arrow->GetComponent<engine::Button>();
        button->repeatDelaySeconds = kArrowRepeatDelay;
        button->repeatEverySeconds = kArrowRepeatEvery;
    }
    engine::Node& refresh = RoundButton(
        root,
        {.name = "RefreshButton", .icon = "UI/Icons/Refresh", .position = Screen(kRefresh), .depth = kButtonDepth});
    OnClick<&game::ClothStitchingPanel::OnRefreshButtonCicked>(refresh, panel);
    refresh.SetActive(false);
    needleStep.refreshButton = &refresh;

    // One hand, moved by the guide over the arrow to tap; it is the cloth's gesture too, so
    // holding the cloth puts it away.
    engine::Node& hint = ChildAt(root, "ArrowHint", Screen(kLeftArrow));
    DragHint(hint, {.name = "Hand",
                    .from = kTapFrom,
                    .to = {},
                    .seconds = kTapSeconds,
                    .depth = kHintDepth,
                    .style = engine::TweenStyle::PingPong});
    hint.SetActive(false);
    guide.hint = &hint;
    guide.leftHintAt = hint.localPosition;
    guide.rightHintAt = Screen(kRightArrow) - root.position();
    movement.gesture = &hint;
    BuildInGameMenus(world, root);
    // The dress-up comes next.
    FabricAhead(root, DressupFabrics());
    return root;
}

}  // namespace scene
