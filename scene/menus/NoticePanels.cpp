// The privacy notice and the rate-us pop-up.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/menus/PrivacyPolicyPanel.h"
#include "game/menus/RateScript.h"
#include "scene/Toolkit.h"
#include "scene/menus/MenuPanels.h"

namespace scene {
namespace {

constexpr float kRateFrameScale = 1.2f;

constexpr std::string_view kStarEmpty = "UI/Icons/StarEmpty";
constexpr std::string_view kStarFull = "UI/Icons/Star";
// The row is centred by the 3 in (i - 3), the middle of 1 to 5. Another count needs that number
// changed too.
constexpr int kStarCount = 5;
constexpr float kStarSpacing = 150;

constexpr const char* kPrivacyTitle = TrLater("Privacy, for grown-ups");
// True of this game: the analytics client writes to a local file only, there is no account, ad
// consent gates every ad, and the only links open on a tap.
constexpr const char* kPrivacyPoints[] = {
    TrLater("No accounts and no personal data: the game never asks for a name, an e-mail address or a location."),
    TrLater("Play reports (which screens were opened) are kept in a file on this device only. They are never "
            "sent anywhere."),
    TrLater("Ads appear only after a grown-up has agreed. You can take this back at any time from the settings "
            "button during play."),
    TrLater("The rate and e-mail buttons open your store or mail app, and only when tapped. You choose what to "
            "send."),
};

}  // namespace

engine::Node& BuildPrivacyPolicyPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::PrivacyPolicyPanel>(world, parent, "PrivacyPolicyPanel");
    engine::Node& root = panel.node();

    const int depth = layout::kPopupDepth;
    PopupCard(root, depth, CardSize::Large);
    Picture(root, {.name = "Shield",
                   .path = "UI/Icons/Privacy",
                   .position = Px(-420, -318),
                   .size = {layout::kIconSize, layout::kIconSize},
                   .depth = depth + 11});
    Label(root, {.name = "Title",
                 .text = Tr(kPrivacyTitle),
                 .position = Px(40, -318),
                 .size = {900, 80},
                 .style = TitleText(62),
                 .depth = depth + 11});

    float y = -200;
    int index = 0;
    for (const char* point : kPrivacyPoints) {
        Picture(root, {.name = "Bullet" + std::to_string(index),
                       .path = "UI/Icons/Tick",
                       .position = Px(-520, y - 14),
                       .size = {56, 56},
                       .depth = depth + 11});
        engine::LabelWidget& text = Label(root, {.name = "Point" + std::to_string(index),
                                                 .text = Tr(point),
                                                 .position = Px(50, y),
                                                 .size = {1060, 110},
                                                 .style = CardText(38),
                                                 .depth = depth + 11});
        text.alignment = engine::TextAlign::Left;
        y += 125;
        ++index;
    }

    engine::Node& ok = PillButton(
        root, {.name = "OkButton", .text = Tr("OK"), .position = Px(0, 318), .scale = 0.9f, .depth = depth + 20});
    OnClick<&game::PrivacyPolicyPanel::OnOkButtonClicked>(ok, panel);
    return root;
}

engine::Node& BuildRateUsPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::RateScript>(world, parent, "RateUsPanel");
    engine::Node& root = panel.node();
    panel.emptyStar = world.services().resources->LoadTexture(kStarEmpty);
    panel.fullStar = world.services().resources->LoadTexture(kStarFull);

    const int depth = layout::kPopupDepth;
    PopupCard(root, depth, CardSize::Small, kRateFrameScale);
    Label(root, {.name = "Title",
                 .text = Tr("Do you like Velmira?"),
                 .position = Px(0, -236),
                 .size = {900, 80},
                 .style = TitleText(),
                 .depth = depth + 11});
    Label(root, {.name = "Hint",
                 .text = Tr("Tap the stars, then rate us!"),
                 .position = Px(0, -160),
                 .size = {900, 60},
                 .style = CardText(40),
                 .depth = depth + 11});

    engine::Node& starsRoot = root.AddChild("Stars");
    starsRoot.localPosition = Px(0, -40);
    for (int i = 1; i <= kStarCount; ++i) {
        // The star's name is its number: the star handler reads it.
        const std::string name = std::to_string(i);
        engine::Node& star = Picture(starsRoot, {.name = name,
                                                 .path = kStarEmpty,
                                                 .position = Px((i - 3) * kStarSpacing, 0),
                                                 .size = {layout::kIconSize, layout::kIconSize},
                                                 .depth = depth + 20});
        auto& collider = star.AddComponent<engine::BoxCollider>();
        engine::FitColliderToPixels(collider, layout::kIconSize + 20, layout::kIconSize + 20);
        star.AddComponent<engine::Button>().Bind<&game::RateScript::btnStarClickedNamed>(panel, name);
    }
    panel.starsRoot = &starsRoot;

    engine::Node& notNow = PillButton(
        root,
        {.name = "NotNowButton", .text = Tr("Not now"), .position = Px(-300, 175), .scale = 0.8f, .depth = depth + 20});
    OnClick<&game::RateScript::btnNotNow>(notNow, panel);
    engine::Node& mail = RoundButton(
        root,
        {.name = "MailButton", .icon = "UI/Icons/Mail", .position = Px(0, 160), .scale = 0.85f, .depth = depth + 20});
    OnClick<&game::RateScript::SendEmail>(mail, panel);
    Label(root, {.name = "MailLabel",
                 .text = Tr("Write to us"),
                 .position = Px(0, 262),
                 .size = {300, 50},
                 .style = BoldCardText(32),
                 .depth = depth + 21});
    engine::Node& rate = PillButton(
        root,
        {.name = "RateButton", .text = Tr("Rate us!"), .position = Px(300, 175), .scale = 0.8f, .depth = depth + 20});
    OnClick<&game::RateScript::btnRate>(rate, panel);
    return root;
}

}  // namespace scene
