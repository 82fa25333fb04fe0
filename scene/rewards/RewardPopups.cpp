// The pop-ups of a rewarded unlock: watch a show for the item, try later, and hooray.
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/rewards/CongratzPopup.h"
#include "game/rewards/TryLaterVideoPopup.h"
#include "game/rewards/WatchVideoPopup.h"
#include "scene/Toolkit.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

constexpr int kGlowSize = 400;  // UI/Glow.svg
constexpr engine::Vec3 kCardPopFrom = {0.6f, 0.6f, 1};
constexpr float kCardPopSeconds = 0.35f;
constexpr engine::Vec3 kCrossAt = Px(395, -270);
constexpr float kCrossScale = 0.7f;

// The card of a reward pop-up: it pops in as the pop-up is shown, from a scale a finger can
// already use.
engine::Node& ScaledInCard(engine::Node& root, int depth) {
    TouchBlocker(root, {.depth = depth, .dim = true});
    engine::Node& card = root.AddChild("Card");
    PopUp(card, kCardPopFrom, kCardPopSeconds, engine::Curve::BackOut).SetEnabled(true);
    Picture(card, {.name = "Frame",
                   .path = layout::kPopupFrame,
                   .size = {layout::kPopupWidth, layout::kPopupHeight},
                   .depth = depth + 10});
    return card;
}

// An empty picture in a glow: the pop-up's panel puts the reward context's picture in it when
// it starts.
engine::TextureWidget& ItemInGlow(engine::Node& card, std::string name, engine::Vec3 at, float glowScale, int depth) {
    engine::Node& glow = Picture(
        card, {.name = "Glow", .path = "UI/Glow", .position = at, .size = {kGlowSize, kGlowSize}, .depth = depth});
    glow.localScale = {glowScale, glowScale, 1};
    engine::Node& item = card.AddChild(std::move(name));
    item.localPosition = at;
    auto& picture = item.AddComponent<engine::TextureWidget>();
    picture.depth = depth + 1;
    return picture;
}

// The watch-video pop-up: the item on the left in a glow, its caption under it, the big
// watch button on the right.
constexpr engine::Vec3 kItemAt = Px(-190, 10);
constexpr engine::Vec3 kCaptionAt = Px(-190, 200);
constexpr engine::Vec3 kWatchAt = Px(200, -10);
constexpr float kWatchScale = 1.35f;
constexpr engine::Vec3 kWatchLabelAt = Px(200, 150);
constexpr float kWatchGlowScale = 0.8f;

// The congratulation pop-up: the item in the middle of the card, in a glow.
constexpr engine::Vec3 kPrizeAt = Px(0, -5);
constexpr float kPrizeGlowScale = 1.1f;
constexpr float kFadeSeconds = game::CongratzPopup::kFadeSeconds;

}  // namespace

engine::Node& BuildWatchVideoPopup(engine::World& world, engine::Node& parent) {
    using Panel = game::WatchVideoPopup;
    auto& panel = ScreenRoot<Panel>(world, parent, "WatchVideoPopup");
    engine::Node& root = panel.node();

    const int depth = layout::kPopupDepth;
    engine::Node& card = ScaledInCard(root, depth);
    Label(card, {.name = "Title",
                 .text = Tr("Watch a show to unlock it!"),
                 .position = Px(0, -232),
                 .size = {780, 80},
                 .style = TitleText(54),
                 .depth = depth + 11});

    panel.itemToUnlockTexture = &ItemInGlow(card, "Item", kItemAt, kWatchGlowScale, depth + 11);
    panel.itemToUnloclText = &Label(
        card,
        {.name = "Caption", .position = kCaptionAt, .size = {340, 64}, .style = BoldCardText(48), .depth = depth + 12});

    engine::Node& watch = RoundButton(card, {.name = "WatchButton",
                                             .icon = "UI/Icons/Video",
                                             .position = kWatchAt,
                                             .scale = kWatchScale,
                                             .depth = depth + 20});
    OnClick<&Panel::OnWatchVideoButtonClicked>(watch, panel);
    Label(card, {.name = "WatchLabel",
                 .text = Tr("Watch"),
                 .position = kWatchLabelAt,
                 .size = {300, 64},
                 .style = BoldCardText(48),
                 .depth = depth + 21});

    engine::Node& cancel = RoundButton(card, {.name = "CancelButton",
                                              .icon = "UI/Icons/Close",
                                              .position = kCrossAt,
                                              .scale = kCrossScale,
                                              .depth = depth + 20});
    OnClick<&Panel::OnCancelButtonClicked>(cancel, panel);
    return root;
}

engine::Node& BuildTryLaterVideoPopup(engine::World& world, engine::Node& parent) {
    using Panel = game::TryLaterVideoPopup;
    auto& panel = ScreenRoot<Panel>(world, parent, "TryLaterVideoPopup");
    engine::Node& root = panel.node();

    const int depth = layout::kPopupDepth;
    engine::Node& card = ScaledInCard(root, depth);
    Label(card, {.name = "Title",
                 .text = Tr("No show right now"),
                 .position = Px(0, -232),
                 .size = {780, 80},
                 .style = TitleText(56),
                 .depth = depth + 11});
    Picture(
        card,
        {.name = "Clock", .path = "Rewards/TryLater", .position = Px(0, -50), .size = {220, 220}, .depth = depth + 11});
    Label(card, {.name = "Text",
                 .text = Tr("Please try again a little later."),
                 .position = Px(0, 110),
                 .size = {700, 64},
                 .style = CardText(42),
                 .depth = depth + 11});
    engine::Node& ok = PillButton(
        card, {.name = "OkButton", .text = Tr("OK"), .position = Px(0, 215), .scale = 0.8f, .depth = depth + 20});
    OnClick<&Panel::OnOKButtonClicked>(ok, panel);
    return root;
}

engine::Node& BuildCongratzPopup(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::CongratzPopup>(world, parent, "CongratzPopup");
    engine::Node& root = panel.node();
    // The fade of the whole pop-up, played by the panel: the root has no picture of its own, so
    // the tween drives its opacity.
    auto& fade = root.AddComponent<engine::TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.duration = kFadeSeconds;
    fade.SetEnabled(false);

    const int depth = layout::kPopupDepth;
    engine::Node& card = ScaledInCard(root, depth);
    Label(card, {.name = "Title",
                 .text = Tr("Hooray! It's yours!"),
                 .position = Px(0, -232),
                 .size = {780, 80},
                 .style = TitleText(60),
                 .depth = depth + 11});
    panel.imageHolder = &ItemInGlow(card, "Prize", kPrizeAt, kPrizeGlowScale, depth + 11);
    panel.imageName = &Label(
        card,
        {.name = "Name", .position = Px(0, 205), .size = {760, 70}, .style = BoldCardText(50), .depth = depth + 12});
    return root;
}

}  // namespace scene
