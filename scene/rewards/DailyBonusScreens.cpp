// The daily bonus: the manager's scene values, the daily-gift overview and the gift wheel.
#include <array>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/rewards/CongratulationPopUp.h"
#include "game/rewards/DailyBonusBrenvo.h"
#include "game/rewards/DailyBonusPopup.h"
#include "scene/Toolkit.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

using game::DailyBonusBrenvo;

// The five gifts in the order they are granted (DailyBonusBrenvo::BonusItems), with the name
// a child hears (in English: the game shows it translated), and the hours each one waits after the one before. 20 hours
// make the bonus a daily one: a child who plays at about the same time each day, give or take a few hours, is never
// kept waiting until the day after.
struct Gift {
    const char* name;
    int hours;
};
constexpr std::array<Gift, DailyBonusBrenvo::kBonusItemCount> kGifts = {{
    {TrLater("Princess gown"), 20},
    {TrLater("Moon tiara"), 20},
    {TrLater("Rainbow beads"), 20},
    {TrLater("Lilac jewel"), 20},
    {TrLater("Flower sandals"), 20},
}};

// The overview: five cells in a row on the large card, the day above each, the name under it,
// a tick badge on the cell's upper right once the gift is owned. Today's cell is the selected
// cell on a glow; the gift still to come says when under its name.
constexpr int kCellSize = 200;   // UI/Cells/Cell.svg
constexpr int kThumbSize = 160;  // the close-up on a cell: top-left at (20, 14)
constexpr engine::Vec3 kThumbOnCell = Px(0, -6);
constexpr float kCellSpacing = 230;
constexpr float kCellsY = -30;
constexpr int kTickSize = 96;
constexpr engine::Vec3 kTickOnCell = Px(78, -78);
constexpr int kTodayGlowSize = 300;  // UI/Glow.svg at 400, behind the cell
constexpr float kDayY = kCellsY - 140, kNameY = kCellsY + 150, kWhenY = kCellsY + 205;
constexpr float kWheelButtonY = 300, kWheelButtonScale = 0.85f;
constexpr float kSpinPulseScale = 0.95f, kSpinPulseSeconds = 0.6f;

// The wheel: sector k's middle stands 72k degrees clockwise from the top, so turning the wheel
// on by k sectors brings sector k under the pointer.
constexpr int kWheelSize = 400;    // Rewards/Wheel.svg
constexpr int kPointerWidth = 96;  // Rewards/WheelPointer.svg
constexpr int kPointerHeight = 120;
constexpr float kSectorItemRadius = 128;
constexpr int kSectorItemSize = 104;
constexpr float kSpinSeconds = 3.0f;
constexpr float kSpinTurns = 3;
constexpr float kSlideSeconds = 0.6f;
constexpr engine::Vec3 kWheelAt = Px(-230, 40);
constexpr engine::Vec3 kPointerOnWheel = Px(0, -kWheelSize * 0.5f - 34);  // its tip on the rim
// The right half: what the gift is to her, its picture large, its name, when it comes.
constexpr float kGiftX = 330;
constexpr int kPrizeSize = 280;

}  // namespace

void BuildDailyBonus(engine::World& world) {
    engine::Node& node = world.CreateNode("DailyBonus");
    // It checks once per launch, after the game manager has built the catalogue.
    node.dontDestroyOnLoad = true;
    auto& bonus = node.AddComponent<DailyBonusBrenvo>();
    const auto& items = DailyBonusBrenvo::BonusItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        bonus.hoursSlots.push_back(kGifts[i].hours);
        bonus.itemsName.emplace_back(kGifts[i].name);
        bonus.itemsTextures.push_back(world.services().resources->LoadTexture(items[i].CongratzPath()));
    }
    bonus.DBitemsCount = static_cast<int>(items.size());
}

engine::Node& BuildDailyBonusPopup(engine::World& world, engine::Node& parent) {
    using Panel = game::DailyBonusPopup;
    auto& panel = ScreenRoot<Panel>(world, parent, "DailyBonusPopup");
    engine::Node& root = panel.node();

    const int depth = layout::kPopupDepth;
    PopupCard(root, depth, CardSize::Large);
    Label(root, {.name = "Title",
                 .text = Tr("Daily gifts"),
                 .position = Px(0, -330),
                 .size = {900, 90},
                 .style = TitleText(66),
                 .depth = depth + 11});
    Label(root, {.name = "Hint",
                 .text = Tr("Come back every day for a new gift!"),
                 .position = Px(0, -238),
                 .size = {1000, 60},
                 .style = CardText(42),
                 .depth = depth + 11});

    const auto& items = DailyBonusBrenvo::BonusItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float x = (static_cast<float>(i) - 2) * kCellSpacing;
        const std::string day = std::to_string(i + 1);
        engine::Node& cell = Picture(root, {.name = "Gift" + day,
                                            .path = "UI/Cells/Cell",
                                            .position = Px(x, kCellsY),
                                            .size = {kCellSize, kCellSize},
                                            .depth = depth + 11});
        // Today's cell glows and is the selected one, drawn over the plain card (later, same depth).
        engine::Node& today = root.AddChild("Today" + day);
        today.localPosition = Px(x, kCellsY);
        Picture(today,
                {.name = "Glow", .path = "UI/Glow", .size = {kTodayGlowSize, kTodayGlowSize}, .depth = depth + 10});
        Picture(today,
                {.name = "Cell", .path = "UI/Cells/CellSelected", .size = {kCellSize, kCellSize}, .depth = depth + 11});
        today.SetActive(false);
        panel.todayMarks.emplace_back(&today);
        Picture(cell, {.name = "Item",
                       .path = items[i].CongratzPath(),
                       .position = kThumbOnCell,
                       .size = {kThumbSize, kThumbSize},
                       .depth = depth + 12});
        engine::Node& tick = Picture(cell, {.name = "Tick",
                                            .path = "UI/TickBadge",
                                            .position = kTickOnCell,
                                            .size = {kTickSize, kTickSize},
                                            .depth = depth + 13});
        tick.SetActive(false);
        panel.ticks.emplace_back(&tick);
        panel.dayLabels.emplace_back(&Label(root, {.name = "Day" + day,
                                                   // xgettext:python-brace-format
                                                   .text = Fill(Tr("Day {day}"), fmt::arg("day", i + 1)),
                                                   .position = Px(x, kDayY),
                                                   .size = {200, 56},
                                                   .style = BoldCardText(40),
                                                   .depth = depth + 11}));
        Label(root, {.name = "Name" + day,
                     .text = Tr(kGifts[i].name),
                     .position = Px(x, kNameY),
                     .size = {210, 90},
                     .style = CardText(32),
                     .depth = depth + 11});
        engine::LabelWidget& when = Label(root, {.name = "When" + day,
                                                 .position = Px(x, kWhenY),
                                                 .size = {220, 50},
                                                 .style = BoldCardText(28),
                                                 .depth = depth + 11});
        when.node().SetActive(false);
        panel.whenLabels.emplace_back(&when);
    }

    engine::Node& wheel = RoundButton(root, {.name = "WheelButton",
                                             .icon = "UI/Icons/Wheel",
                                             .position = Px(0, kWheelButtonY),
                                             .scale = kWheelButtonScale,
                                             .depth = depth + 20});
    OnClick<&Panel::OnWheelButtonClicked>(wheel, panel);
    // While a gift waits for its spin the button breathes and says so.
    panel.spinPulse =
        &Pulse(wheel, {kWheelButtonScale, kWheelButtonScale, 1},
               {kWheelButtonScale * kSpinPulseScale, kWheelButtonScale * kSpinPulseScale, 1}, kSpinPulseSeconds);
    // Right of the button, growing away from it however long the word is in a language.
    engine::LabelWidget& spin = Label(root, {.name = "WheelLabel",
                                             .text = Tr("Spin!"),
                                             .position = Px(190, kWheelButtonY - 10),
                                             .size = {200, 60},
                                             .style = BoldCardText(44),
                                             .depth = depth + 21});
    spin.alignment = engine::TextAlign::Left;
    spin.node().SetActive(false);
    panel.spinCall = &spin.node();
    engine::Node& close = RoundButton(root, {.name = "CloseButton",
                                             .icon = "UI/Icons/Close",
                                             .position = Px(600, -380),
                                             .scale = 0.75f,
                                             .depth = depth + 20});
    OnClick<&Panel::OnCloseButtonClicked>(close, panel);
    return root;
}

engine::Node& BuildCongratulationPopUp(engine::World& world, engine::Node& parent) {
    using Panel = game::CongratulationPopUp;
    auto& panel = ScreenRoot<Panel>(world, parent, "CongratulationPopUp");
    engine::Node& root = panel.node();
    // The pop-up slides up into place; the cross plays it back down.
    Glide(root, {.from = Px(0, layout::kScreenHeight), .seconds = kSlideSeconds, .curve = engine::Curve::EaseOut});
    root.localPosition = Px(0, layout::kScreenHeight);

    const int depth = layout::kPopupDepth + 40;  // over the overview it is opened from
    // The overview below is already veiled; the blocker only keeps touches here.
    TouchBlocker(root, {.depth = depth});
    Picture(root, {.name = "Frame",
                   .path = layout::kLargeFrame,
                   .size = {layout::kLargeFrameWidth, layout::kLargeFrameHeight},
                   .depth = depth + 10});
    Label(root, {.name = "Title",
                 .text = Tr("Gift wheel"),
                 .position = Px(0, -330),
                 .size = {900, 90},
                 .style = TitleText(66),
                 .depth = depth + 11});

    engine::Node& wheel = Picture(root, {.name = "Wheel",
                                         .path = "Rewards/Wheel",
                                         .position = kWheelAt,
                                         .size = {kWheelSize, kWheelSize},
                                         .depth = depth + 12});
    const auto& items = game::DailyBonusBrenvo::BonusItems();
    const float sectorDegrees = 360.0f / static_cast<float>(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const float degrees = 90.0f - sectorDegrees * static_cast<float>(k);
        const float radians = degrees * engine::kDegToRad;
        engine::Node& item = Picture(
            wheel, {.name = "Sector" + std::to_string(k),
                    .path = items[k].CongratzPath(),
                    .position = Px(kSectorItemRadius * std::cos(radians), -kSectorItemRadius * std::sin(radians)),
                    .size = {kSectorItemSize, kSectorItemSize},
                    .depth = depth + 13});
        // Upright when its sector is at the top.
        item.SetLocalEulerAngles({0, 0, degrees - 90.0f});
    }
    auto& spin = wheel.AddComponent<engine::TweenRotation>();
    spin.from = {};
    spin.to = {0, 0, 360.0f * kSpinTurns};
    spin.duration = kSpinSeconds;
    spin.curve = engine::Curve::EaseOut;
    spin.onFinishedCalls.push_back(engine::Bind<&Panel::ShowLabelTag>(panel));
    Picture(root, {.name = "Pointer",
                   .path = "Rewards/WheelPointer",
                   .position = kWheelAt + kPointerOnWheel,
                   .size = {kPointerWidth, kPointerHeight},
                   .depth = depth + 14});

    panel.circle = &spin;
    panel.numberOfItems = static_cast<int>(items.size());
    for (const Gift& gift : kGifts) panel.itemNames.emplace_back(gift.name);
    engine::LabelWidget& label = Label(root, {.name = "Label",
                                              .position = Px(kGiftX, -230),
                                              .size = {560, 80},
                                              .style = TitleText(58),
                                              .depth = depth + 12});
    label.node().SetActive(false);
    panel.label = &label;
    engine::Node& prize = Picture(root, {.name = "Prize",
                                         .path = items.front().CongratzPath(),
                                         .position = Px(kGiftX, -20),
                                         .size = {kPrizeSize, kPrizeSize},
                                         .depth = depth + 12});
    prize.SetActive(false);
    panel.prize = prize.GetComponent<engine::TextureWidget>();
    engine::LabelWidget& tag = Label(root, {.name = "ItemTag",
                                            .position = Px(kGiftX, 170),
                                            .size = {560, 80},
                                            .style = BoldCardText(54),
                                            .depth = depth + 12});
    tag.node().SetActive(false);
    panel.itemTag = &tag;
    engine::LabelWidget& when = Label(
        root,
        {.name = "When", .position = Px(kGiftX, 245), .size = {560, 60}, .style = CardText(44), .depth = depth + 12});
    when.node().SetActive(false);
    panel.whenLabel = &when;

    engine::Node& cross = RoundButton(root, {.name = "CrossButton",
                                             .icon = "UI/Icons/Close",
                                             .position = Px(600, -380),
                                             .scale = 0.75f,
                                             .depth = depth + 20});
    OnClick<&Panel::CongratulationCrossButtonClicked>(cross, panel);
    return root;
}

}  // namespace scene
