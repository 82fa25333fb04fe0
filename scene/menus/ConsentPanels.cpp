// The consent dialog and the withdrawal pop-up.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/menus/GDPRConsent.h"
#include "game/menus/GDPRConsentWithdrawal.h"
#include "scene/Toolkit.h"
#include "scene/menus/MenuPanels.h"

namespace scene {
namespace {

constexpr std::string_view kTickBadge = "UI/TickBadge";
constexpr int kTickBadgeSize = 150;

// From 0.6: a tap in the first frames of the scale-in still lands on the agree button.
constexpr engine::Vec3 kDialogStartScale = {0.6f, 0.6f, 1};
constexpr float kScaleInSeconds = 0.4f;

constexpr const char* kConsentTitle = TrLater("Hello, grown-ups!");
constexpr const char* kConsentText = TrLater(
    "Before your child plays, please agree: Velmira may show ads, and it keeps simple play reports "
    "(which screens were opened) in a file on this device. There are no accounts and no personal "
    "data. You can take this back at any time in the game's settings.");

constexpr const char* kWithdrawalTitle = TrLater("Take back your consent?");
constexpr const char* kWithdrawalText =
    TrLater("Ads and play reports switch off. Before play goes on, the game asks a grown-up again.");

engine::Node& TickBadge(engine::Node& parent, engine::Vec3 position, int depth) {
    engine::Node& tick = Picture(parent, {.name = "Tick",
                                          .path = kTickBadge,
                                          .position = position,
                                          .size = {kTickBadgeSize, kTickBadgeSize},
                                          .depth = depth});
    tick.SetActive(false);  // until the player agrees
    return tick;
}

}  // namespace

engine::Node& BuildGDPRConsentPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::GDPRConsent>(world, parent, "GDPRConsentPanel");
    engine::Node& root = panel.node();

    // The bottom of the stack: nothing is below it, so it brings its own backdrop.
    Backdrop(root);
    TouchBlocker(root, {.depth = 1, .dim = true});

    engine::Node& dialog = root.AddChild("Dialog");
    // The panel plays it when consent is still to be given.
    PopUp(dialog, kDialogStartScale, kScaleInSeconds, engine::Curve::BackOut);

    Picture(dialog, {.name = "Frame",
                     .path = layout::kLargeFrame,
                     .size = {layout::kLargeFrameWidth, layout::kLargeFrameHeight},
                     .depth = 10});
    Picture(dialog, {.name = "Logo",
                     .path = layout::kLogo,
                     .position = Px(0, -262),
                     .size = {layout::kLogoWidth * 11 / 20, layout::kLogoHeight * 11 / 20},
                     .depth = 11});
    Label(dialog, {.name = "Title",
                   .text = Tr(kConsentTitle),
                   .position = Px(0, -128),
                   .size = {1100, 80},
                   .style = TitleText(),
                   .depth = 11});
    Label(dialog, {.name = "Text",
                   .text = Tr(kConsentText),
                   .position = Px(0, 30),
                   .size = {1080, 240},
                   .style = CardText(40),
                   .depth = 11});

    engine::Node& agree =
        PillButton(dialog, {.name = "AgreeButton", .text = Tr("I agree"), .position = Px(0, 268), .depth = 20});
    OnClick<&game::GDPRConsent::OnAgreeNamed>(agree, panel, dialog.name());

    panel.panelContainer = &dialog;
    panel.tick = &TickBadge(dialog, Px(300, 258), 22);
    return root;
}

engine::Node& BuildGDPRConsentWithdrawalPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::GDPRConsentWithdrawal>(world, parent, "GDPRConsentWithdrawalPanel");
    engine::Node& root = panel.node();

    const int depth = layout::kPopupDepth;
    PopupCard(root, depth);
    Label(root, {.name = "Title",
                 .text = Tr(kWithdrawalTitle),
                 .position = Px(0, -190),
                 .size = {760, 80},
                 .style = TitleText(56),
                 .depth = depth + 11});
    Label(root, {.name = "Text",
                 .text = Tr(kWithdrawalText),
                 .position = Px(0, -40),
                 .size = {700, 160},
                 .style = CardText(40),
                 .depth = depth + 11});

    engine::Node& agree = PillButton(root, {.name = "AgreeButton",
                                            .text = Tr("Take it back"),
                                            .position = Px(0, 150),
                                            .scale = 0.9f,
                                            .depth = depth + 20});
    OnClick<&game::GDPRConsentWithdrawal::OnAgree>(agree, panel);
    engine::Node& close = RoundButton(root, {.name = "CloseButton",
                                             .icon = "UI/Icons/Close",
                                             .position = Px(395, -270),
                                             .scale = 0.7f,
                                             .depth = depth + 20});
    OnClick<&game::GDPRConsentWithdrawal::OnCross>(close, panel);

    panel.tick = &TickBadge(root, Px(270, 142), depth + 22);
    return root;
}

}  // namespace scene
