// The main menu: a cheerful room with the girl, the logo and a big glowing play button, and a
// button for each screen of the table that has one (scene/ScreenTable.cpp).
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/menus/MainMenuPanel.h"
#include "scene/ScreenTable.h"
#include "scene/Toolkit.h"
#include "scene/menus/MenuPanels.h"

namespace scene {
namespace {

using layout::kGirlHeight;
using layout::kGirlWidth;
constexpr float kGirlScale = 0.92f;
using layout::kLogoHeight;
using layout::kLogoWidth;
constexpr float kLogoScale = 0.82f;
constexpr int kGlowSize = 400;  // UI/Glow.svg

constexpr float kPlayScale = 1.55f;
constexpr float kPlayPulseScale = 1.65f;
constexpr float kPlayPulseSeconds = 0.9f;
constexpr int kPlayPulseSteps = 5;
constexpr float kGlowScale = 1.15f;
constexpr float kLogoBobSeconds = 1.6f;
constexpr float kLogoBobPixels = 14;

constexpr float kRowScale = 0.9f;
constexpr float kCornerScale = 0.8f;

// The column of the logo and the play button, right of the girl; its row's last caption ends
// inside a 900 x 700 window, which keeps x 266..1654 of the frame.
constexpr float kColumnX = 1260;
// The grown-ups' corner, in line with the in-game settings button.
constexpr float kCornerX = 380;

}  // namespace

engine::Node& BuildMainMenuPanel(engine::World& world, engine::Node& parent) {
    using Panel = game::MainMenuPanel;
    auto& panel = ScreenRoot<Panel>(world, parent, "MainMenuPanel");
    engine::Node& root = panel.node();

    Backdrop(root);
    // She stands on the rug, left of centre, so the logo and the buttons have the right half.
    Girl(root, {.centre = Screen(384 + kGirlWidth * kGirlScale * 0.5f, 120 + kGirlHeight * kGirlScale * 0.5f),
                .scale = kGirlScale,
                .depth = 5});

    engine::Node& logo =
        Picture(root, {.name = "Logo",
                       .path = layout::kLogo,
                       .position = Screen(kColumnX, 230),
                       .size = {static_cast<int>(kLogoWidth * kLogoScale), static_cast<int>(kLogoHeight * kLogoScale)},
                       .depth = 6});
    // The logo bobs: a picture that moves is copied pixel for pixel, where one that grows and
    // shrinks is resampled, which costs several times more without a graphics card.
    Glide(logo, {.from = logo.localPosition,
                 .to = logo.localPosition + Px(0, -kLogoBobPixels),
                 .seconds = kLogoBobSeconds,
                 .style = engine::TweenStyle::PingPong});

    engine::Node& glow = Picture(root, {.name = "Glow",
                                        .path = "UI/Glow",
                                        .position = Screen(kColumnX, 560),
                                        .size = {kGlowSize, kGlowSize},
                                        .depth = 7});
    // The glow holds still behind the pulsing button: a turning or breathing picture this large
    // is redrawn every frame, which on a computer without a graphics card costs more than the
    // rest of the menu.
    glow.localScale = {kGlowScale, kGlowScale, 1};

    engine::Node& play = RoundButton(root, {.name = "PlayButton",
                                            .icon = "UI/Icons/Play",
                                            .position = Screen(kColumnX, 560),
                                            .scale = kPlayScale,
                                            .depth = 10});
    // Through a few sizes, each rasterised once: between steps an idle menu repaints nothing.
    Pulse(play, {kPlayScale, kPlayScale, 1}, {kPlayPulseScale, kPlayPulseScale, 1}, kPlayPulseSeconds).steps =
        kPlayPulseSteps;
    OnClick<&Panel::OnPlayButtonClicked>(play, panel);
    Label(root, {.name = "PlayLabel",
                 .text = Tr("Let's sew!"),
                 .position = Screen(kColumnX, 748),
                 .size = {500, 80},
                 .style = ButtonLabel(60),
                 .depth = 12});

    struct RowButton {
        const char* name;
        const char* icon;
        engine::Binding handler;
        const char* label;
        float x;
    };
    const RowButton row[] = {
        {"DailyBonusButton", "UI/Icons/Gift", engine::Bind<&Panel::OnDailybonusClicked>(panel), TrLater("Daily gift"),
         kColumnX - 230},
        {"FeedbackButton", "UI/Icons/Star", engine::Bind<&Panel::OnFeedBackClicked>(panel), TrLater("Rate us"),
         kColumnX},
        {"MoreGamesButton", "UI/Icons/MoreGames", engine::Bind<&Panel::OnMoreGamesButtonClicked>(panel),
         TrLater("More games"), kColumnX + 230},
    };
    for (const RowButton& b : row) {
        engine::Node& button = CaptionedButton(root, {.name = b.name,
                                                      .icon = b.icon,
                                                      .text = Tr(b.label),
                                                      .position = Screen(b.x, 880),
                                                      .scale = kRowScale,
                                                      .depth = 10});
        button.GetComponent<engine::Button>()->onClick.push_back(b.handler);
    }
    panel.moreGamesButton = root.Find("MoreGamesButtonSlot");

    // The screens the table opens from here (the photo album), each from its row's button.
    for (const auto& screen : Screens()) {
        if (!screen.menuButton) continue;
        const MenuButton& b = *screen.menuButton;
        const std::string state = game::GameStateName(screen.state);
        OnClick<&Panel::OnOpenClicked>(CaptionedButton(root, {.name = state + "Button",
                                                              .icon = b.icon,
                                                              .text = Tr(b.caption),
                                                              .position = Screen(b.place),
                                                              .scale = kRowScale,
                                                              .depth = 10}),
                                       panel, state);
    }

    // The grown-ups' corner: sound on/off and the privacy notice.
    engine::Node& sound = RoundButton(
        root, {.name = "SoundButton", .position = Screen(kCornerX, 125), .scale = kCornerScale, .depth = 10});
    OnClick<&Panel::OnSoundButtonClickecd>(sound, panel);
    engine::Node& icon = RoundButtonIcon(sound);
    using layout::kIconSize;
    engine::Node& soundOn =
        Picture(icon, {.name = "SoundOn", .path = "UI/Icons/SoundOn", .size = {kIconSize, kIconSize}, .depth = 11});
    engine::Node& soundOff =
        Picture(icon, {.name = "SoundOff", .path = "UI/Icons/SoundOff", .size = {kIconSize, kIconSize}, .depth = 11});
    soundOff.SetActive(false);
    panel.soundOn = &soundOn;
    panel.soundOff = &soundOff;

    engine::Node& privacy = RoundButton(root, {.name = "PrivacyButton",
                                               .icon = "UI/Icons/Privacy",
                                               .position = Screen(kCornerX, 290),
                                               .scale = kCornerScale,
                                               .depth = 10});
    OnClick<&Panel::OnPrivacyPolicyButtonClicked>(privacy, panel);
    return root;
}

}  // namespace scene
