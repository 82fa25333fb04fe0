#include "scene/dressup/FinalScreen.h"

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/dressup/CaptureScreenShot.h"
#include "game/dressup/FinalPhotoPanel.h"
#include "game/dressup/GirlLife.h"
#include "scene/Toolkit.h"

namespace scene {
namespace {

using engine::Vec2;
using engine::Vec3;
using Panel = game::FinalPhotoPanel;

// Layers of this screen. Balloons rise behind the girl, so she is never hidden; the flash covers
// everything, the logos and the ribbon stand on top of the room.
constexpr int kBalloonDepth = 5, kGirlDepth = 10, kButtonDepth = 40, kBrandDepth = 60, kFlashDepth = 800;

// The girl's layers in the draw order of the art guide (dress, shoes, necklace, crown); the panel
// addresses them as dress, shoes, crown, necklace.
constexpr int kDressDepth = kGirlDepth + 1, kShoesDepth = kGirlDepth + 2, kNecklaceDepth = kGirlDepth + 3,
              kCrownDepth = kGirlDepth + 4;

// A balloon: its picture, where its centre starts (below the frame) and how far it drifts
// sideways on the way up, when it sets off in a wave and how long it takes to leave the frame.
// A wave is over (delay and rise within 4.6 s) before the next one starts it over at 5 s.
// Entry 0 stays tied to the plant pot, its string's end (76, 296 of the picture) on the rim.
struct Balloon {
    std::string_view colour;
    Vec2 start;
    float drift;
    float delay;
    float seconds;
};
constexpr int kBalloonWidth = 150, kBalloonHeight = 300;
constexpr float kRiseTo = -kBalloonHeight * 0.5f - 20;                             // wholly above the frame
constexpr float kStartBelow = layout::kScreenHeight + kBalloonHeight * 0.5f + 20;  // wholly below it
constexpr std::array<Balloon, 10> kBalloons = {{
    {"Sunny", {394, 714}, 0, 0, 0},
    {"Rose", {330, kStartBelow}, 60, 0.0f, 4.0f},
    {"Sky", {1600, kStartBelow}, -70, 0.2f, 4.2f},
    {"Mint", {560, kStartBelow}, -40, 0.5f, 3.8f},
    {"Lilac", {1380, kStartBelow}, 50, 0.6f, 4.0f},
    {"Sunny", {760, kStartBelow}, 30, 0.9f, 3.6f},
    {"Rose", {1170, kStartBelow}, -30, 1.0f, 3.5f},
    {"Sky", {440, kStartBelow}, 80, 1.2f, 3.4f},
    {"Lilac", {1500, kStartBelow}, -60, 1.3f, 3.3f},
    {"Mint", {1250, kStartBelow}, 40, 1.1f, 3.4f},
}};

// The buttons, with their captions under them (230 px wide), and everything a picture shows,
// whole inside a 900 x 700 window, which keeps x 266..1654 of the frame.
constexpr Vec2 kHomeAt = {420, 170}, kMoreGamesAt = {420, 420};
constexpr Vec2 kPhotoAt = {1500, 200}, kShareAt = {1500, 460}, kNextAt = {1500, 770};
constexpr float kSideScale = 0.9f, kNextScale = 1.2f;
constexpr float kNextBobPixels = 10, kNextBobSeconds = 0.8f;

// Shown only in the pictures: the game's logo top left and the maker's bottom right, where the
// buttons stood; the ribbon on the shared picture at the bottom left.
constexpr Vec2 kGameLogoAt = {520, 170}, kMakerLogoAt = {1490, 960}, kRibbonAt = {520, 990};
constexpr float kGameLogoScale = 0.6f, kMakerLogoScale = 0.75f, kRibbonScale = 0.85f;
constexpr int kMakerLogoWidth = 480, kMakerLogoHeight = 240;  // UI/MakerLogo.svg
constexpr int kRibbonWidth = 640, kRibbonHeight = 160;        // UI/Ribbon.svg
constexpr Vec2 kRibbonTextAt = {0, -5};                       // the band's centre, from the ribbon's
constexpr float kFlashAlpha = 0.95f;

// The note a share leaves, for the grown-up who let it out: a card low in the middle, over the
// girl's feet for its few seconds and clear of the next-dress button, with the way to the
// picture's folder under its text.
constexpr Vec2 kShareNoteAt = {960, 905};
constexpr int kShareNoteWidth = 900, kShareNoteHeight = 300, kShareNoteTextWidth = 780;
constexpr float kShowPictureScale = 0.6f;

engine::TextureWidget& Layer(engine::Node& girl, std::string name, const layout::WornBand& band, int depth) {
    // Every worn layer stands on its band of her canvas, as on the dress-up screen.
    engine::Node& layer = girl.AddChild(std::move(name));
    layer.localPosition = FromHerMiddle(band.middle());
    auto& picture = layer.AddComponent<engine::TextureWidget>();
    picture.SetSize(band.width, band.height);
    picture.depth = depth;
    return picture;
}

engine::TweenPosition& BuildBalloon(engine::Node& parent, std::size_t index, const Balloon& b) {
    const Vec3 at = Screen(b.start);
    engine::Node& balloon = Picture(parent, {.name = "Balloon" + std::to_string(index),
                                             .path = "FX/Balloon" + std::string(b.colour),
                                             .position = at,
                                             .size = {kBalloonWidth, kBalloonHeight},
                                             .depth = kBalloonDepth});
    // Moving, never turning or growing: a rising balloon is copied pixel for pixel.
    const Vec3 top = Screen(b.start.x + b.drift, kRiseTo);
    // Entry 0 has no way up: it waits where it is tied.
    engine::TweenPosition& rise = Glide(balloon, {.from = at,
                                                  .to = b.seconds > 0 ? top : at,
                                                  .seconds = b.seconds > 0 ? b.seconds : 1,
                                                  .curve = engine::Curve::Linear,
                                                  .waits = true});
    rise.delay = b.delay;
    return rise;
}

engine::Node& Brand(engine::Node& parent, std::string name, std::string_view picture, Vec2 at, int width, int height,
                    float scale) {
    engine::Node& node = Picture(parent, {.name = std::move(name),
                                          .path = picture,
                                          .position = Screen(at),
                                          .size = {static_cast<int>(width * scale), static_cast<int>(height * scale)},
                                          .depth = kBrandDepth});
    node.SetActive(false);
    return node;
}

}  // namespace

std::vector<FabricLook> FinalFabrics() {
    return {{"Dressup/", {layout::kDressBand.width, layout::kDressBand.height}}};
}

engine::Node& BuildFinalPhotoPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<Panel>(world, parent, "FinalPhotoPanel");
    engine::Node& root = panel.node();

    Backdrop(root);
    engine::Node& girl = Girl(root, kGirlDepth);
    panel.screenItems = {&Layer(girl, "Dress", layout::kDressBand, kDressDepth),
                         &Layer(girl, "Shoes", layout::kShoesBand, kShoesDepth),
                         &Layer(girl, "Crown", layout::kCrownBand, kCrownDepth),
                         &Layer(girl, "Necklace", layout::kNecklaceBand, kNecklaceDepth)};

    engine::Node& balloons = root.AddChild("Balloons");
    for (std::size_t i = 0; i < kBalloons.size(); ++i)
        panel.balloons.emplace_back(&BuildBalloon(balloons, i, kBalloons[i]));

    // One node holds every button, so hiding and showing it for a picture leaves each button's
    // own state (which next-dress look, whether more games is offered) as it was.
    engine::Node& buttons = root.AddChild("Buttons");
    engine::Node& home = CaptionedButton(buttons, {.name = "HomeButton",
                                                   .icon = "UI/Icons/Home",
                                                   .text = Tr("Home"),
                                                   .position = Screen(kHomeAt),
                                                   .scale = kSideScale,
                                                   .depth = kButtonDepth});
    OnClick<&Panel::OnHomeButtonClicked>(home, panel);
    engine::Node& moreGames = CaptionedButton(buttons, {.name = "MoreGamesButton",
                                                        .icon = "UI/Icons/MoreGames",
                                                        .text = Tr("More games"),
                                                        .position = Screen(kMoreGamesAt),
                                                        .scale = kSideScale,
                                                        .depth = kButtonDepth});
    OnClick<&Panel::OnMoreGamesButtonClicked>(moreGames, panel);
    panel.moreGamesButton = moreGames.parent();

    engine::Node& photoStage = root.AddChild("Photo");
    auto& capture = photoStage.AddComponent<game::CaptureScreenShot>();
    engine::Node& photo = CaptionedButton(buttons, {.name = "PhotoButton",
                                                    .icon = "UI/Icons/Camera",
                                                    .text = Tr("Photo"),
                                                    .position = Screen(kPhotoAt),
                                                    .scale = kSideScale,
                                                    .depth = kButtonDepth});
    OnClick<&game::CaptureScreenShot::OnClick>(photo, capture);
    engine::Node& share = CaptionedButton(buttons, {.name = "ShareButton",
                                                    .icon = "UI/Icons/Share",
                                                    .text = Tr("Share"),
                                                    .position = Screen(kShareAt),
                                                    .scale = kSideScale,
                                                    .depth = kButtonDepth});
    OnClick<&Panel::OnShareButtonClicked>(share, panel);

    // Among the buttons, so no picture is taken of it either.
    engine::Node& note = buttons.AddChild("ShareNote");
    note.localPosition = Screen(kShareNoteAt);
    Picture(note, {.name = "Card",
                   .path = layout::kPopupFrame,
                   .size = {kShareNoteWidth, kShareNoteHeight},
                   .depth = kButtonDepth + 5});
    Label(note, {.name = "Title",
                 .text = Tr("Your picture is ready to share!"),
                 .position = Px(0, -88),
                 .size = {kShareNoteTextWidth, 60},
                 .style = BoldCardText(42),
                 .depth = kButtonDepth + 6});
    panel.shareNoteText = &Label(note, {.name = "Text",
                                        .position = Px(0, -12),
                                        .size = {kShareNoteTextWidth, 90},
                                        .style = CardText(30),
                                        .depth = kButtonDepth + 6});
    engine::Node& show = PillButton(note, {.name = "ShowSharedPicture",
                                           .text = Tr("Open its folder"),
                                           .position = Px(0, 88),
                                           .scale = kShowPictureScale,
                                           .depth = kButtonDepth + 6});
    OnClick<&Panel::OnShowSharedPictureClicked>(show, panel);
    panel.showSharedPicture = &show;
    panel.shareNote = &note;
    note.SetActive(false);

    engine::Node& next = CaptionedButton(buttons, {.name = "NextCharacterButton",
                                                   .icon = "UI/Icons/Next",
                                                   .text = Tr("Next dress"),
                                                   .position = Screen(kNextAt),
                                                   .scale = kNextScale,
                                                   .depth = kButtonDepth});
    OnClick<&Panel::OnNextCharacterButtonClicked>(next, panel);
    engine::Node& locked = CaptionedButton(buttons, {.name = "NextCharacterLocked",
                                                     .icon = "UI/Icons/Next",
                                                     .text = Tr("Next dress"),
                                                     .position = Screen(kNextAt),
                                                     .scale = kNextScale,
                                                     .depth = kButtonDepth});
    // Both looks lead to the dress choice, so both wear the plain arrow: the lock with its play
    // badge marks what a tap unlocks with a show, and this tap starts none.
    OnClick<&Panel::OnLockCharacterClicked>(locked, panel);
    for (engine::Node* button : {&next, &locked})
        Glide(*button, {.from = button->localPosition,
                        .to = button->localPosition + Px(0, -kNextBobPixels),
                        .seconds = kNextBobSeconds,
                        .style = engine::TweenStyle::PingPong});
    panel.nextCharacterButton = next.parent();
    panel.nextCharacterLocked = locked.parent();
    locked.parent()->SetActive(false);  // the panel picks the look when it starts

    // The flash: a plain white sheet over the whole window, wider than the frame.
    engine::Node& flash = root.AddChild("CameraFlash");
    auto& sheet = AddVeil(flash, kFlashDepth);
    sheet.color = engine::Color::Hex(layout::kWhite);
    sheet.SetAlpha(kFlashAlpha);
    flash.SetActive(false);

    capture.cameraFlashObject = &flash;
    panel.photo = &capture;
    capture.buttons = {&buttons};
    capture.gameLogo =
        &Brand(root, "GameLogo", layout::kLogo, kGameLogoAt, layout::kLogoWidth, layout::kLogoHeight, kGameLogoScale);
    capture.brenvoLogo =
        &Brand(root, "MakerLogo", "UI/MakerLogo", kMakerLogoAt, kMakerLogoWidth, kMakerLogoHeight, kMakerLogoScale);

    engine::Node& ribbon =
        Brand(root, "ShareRibbon", "UI/Ribbon", kRibbonAt, kRibbonWidth, kRibbonHeight, kRibbonScale);
    Label(ribbon, {.name = "Text",
                   .text = Tr("Made with Velmira"),
                   .position = Px(kRibbonTextAt.x, kRibbonTextAt.y),
                   .size = {400, 70},
                   .style = BoldCardText(48),
                   .depth = kBrandDepth + 1});
    panel.offButton = {&buttons};
    panel.onButton = {&ribbon};
    // The logo stands in the photo and the ribbon in the shared picture: she poses while they do.
    girl.GetComponent<game::GirlLife>()->poseCues = {capture.gameLogo, &ribbon};
    return root;
}

}  // namespace scene
