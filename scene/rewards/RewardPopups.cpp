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
    TouchBlocker(root, depth, /*dim=*/true);
    engine::Node& card = root.AddChild("Card");
    PopUp(card, kCardPopFrom, kCardPopSeconds, engine::Curve::BackOut).SetEnabled(true);
    Picture(card, "Frame", layout::kPopupFrame, {}, layout::kPopupWidth, layout::kPopupHeight, depth + 10);
    return card;
}

// An empty picture in a glow: the pop-up's panel puts the reward context's picture in it when
// it starts.
engine::TextureWidget& ItemInGlow(engine::Node& card, std::string name, engine::Vec3 at, float glowScale, int depth) {
    engine::Node& glow = Picture(card, "Glow", "UI/Glow", at, kGlowSize, kGlowSize, depth);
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
    Label(card, "Title", "Watch a show to unlock it!", Px(0, -232), 780, 80, TitleText(54), depth + 11);

    panel.itemToUnlockTexture = &ItemInGlow(card, "Item", kItemAt, kWatchGlowScale, depth + 11);
    panel.itemToUnloclText = &Label(card, "Caption", "", kCaptionAt, 340, 64, CardText(48, true), depth + 12);

    engine::Node& watch = RoundButton(card, "WatchButton", "UI/Icons/Video", kWatchAt, kWatchScale, depth + 20);
    OnClick<&Panel::OnWatchVideoButtonClicked>(watch, panel);
    Label(card, "WatchLabel", "Watch", kWatchLabelAt, 300, 64, CardText(48, true), depth + 21);

    engine::Node& cancel = RoundButton(card, "CancelButton", "UI/Icons/Close", kCrossAt, kCrossScale, depth + 20);
    OnClick<&Panel::OnCancelButtonClicked>(cancel, panel);
    return root;
}

engine::Node& BuildTryLaterVideoPopup(engine::World& world, engine::Node& parent) {
    using Panel = game::TryLaterVideoPopup;
    auto& panel = ScreenRoot<Panel>(world, parent, "TryLaterVideoPopup");
    engine::Node& root = panel.node();

    const int depth = layout::kPopupDepth;
    engine::Node& card = ScaledInCard(root, depth);
    Label(card, "Title", "No show right now", Px(0, -232), 780, 80, TitleText(56), depth + 11);
    Picture(card, "Clock", "Rewards/TryLater", Px(0, -50), 220, 220, depth + 11);
    Label(card, "Text", "Please try again a little later.", Px(0, 110), 700, 64, CardText(42), depth + 11);
    engine::Node& ok = PillButton(card, "OkButton", "OK", Px(0, 215), 0.8f, depth + 20);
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
    Label(card, "Title", "Hooray! It's yours!", Px(0, -232), 780, 80, TitleText(60), depth + 11);
    panel.imageHolder = &ItemInGlow(card, "Prize", kPrizeAt, kPrizeGlowScale, depth + 11);
    panel.imageName = &Label(card, "Name", "", Px(0, 205), 760, 70, CardText(50, true), depth + 12);
    return root;
}

}  // namespace scene
