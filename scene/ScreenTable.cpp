#include "scene/ScreenTable.h"

#include <initializer_list>

#include "engine/services/Translate.h"
#include "game/navigation/BasePanel.h"
#include "scene/dressup/DressSelectionScreen.h"
#include "scene/dressup/DressupScreen.h"
#include "scene/dressup/FinalScreen.h"
#include "scene/menus/MenuPanels.h"
#include "scene/rewards/RewardScreens.h"
#include "scene/sewing/GamePlayScreen.h"
#include "scene/sewing/MachineSetUpScreen.h"
#include "scene/sewing/MeasurementScreen.h"
#include "scene/sewing/StitchingScreen.h"

namespace scene {

// Screens the table alone builds (tests reach them through FindScreen(state)->build).
engine::Node& BuildPhotoAlbumPanel(engine::World& world, engine::Node& parent);
engine::Node& BuildFabricChooserPanel(engine::World& world, engine::Node& parent);

namespace {

using engine::TrLater;
using game::GameState;
using Moment = std::vector<std::string_view>;

constexpr bool kPopup = true;

Moment Join(std::initializer_list<Moment> parts) {
    Moment all;
    for (const Moment& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A returning player's launch: far enough on for the first daily gift.
constexpr int kNextDay = 21;

// Moments several pictures share.
// The mint dress chosen, then a fabric of her own for it: purple with hearts.
const Moment kPurpleHearts = {"wait 0.8",
                              "click OnButtonClicked 3",
                              "wait 0.3",
                              "click OnNextButtonClicked",
                              "wait 0.8",
                              "click OnColourClicked 6",
                              "click OnPrintClicked 3",
                              "wait 1"};
const Moment kDressed = {"wait 0.5",
                         "click OnDressSelectionClicked 1",
                         "click OnShoesButtonClicked",
                         "click OnShoesSelectionClicked 2",
                         "click OnNecklessButtonClicked",
                         "click OnNecklessSelectionClicked 1",
                         "click OnCrownsButtonClicked",
                         "click OnCrownSelectionClicked 2"};
// The photo screen of that dress: the rate-us pop-up comes once she has not touched it for 4 s,
// and takes a touch half a second later.
const Moment kPhoto = Join({kDressed, {"wait 0.5", "click OnNextButtonClicked", "wait 4.7"}});
// The locked party dress offered from the dress choice, a free one chosen before.
const Moment kOffer = {"wait 0.8", "click OnButtonClicked 3", "wait 0.4", "click OnButtonClicked 6", "wait 0.6"};
// A day later the first gift is granted at launch, and its pop-up has faded by 8 s.
const Moment kGifts = {"wait 8", "click OnDailybonusClicked", "wait 0.8"};

Moment Measured() {
    Moment measured = {"wait 1"};
    for (int spot = 0; spot < 5; ++spot) measured.insert(measured.end(), {"drag MeasurementTape MeterTape", "wait 5"});
    return measured;
}

// The consent pop-up is the bottom of the stack for the whole run; the try-later pop-up is what
// the ad manager opens when no video is ready, over whatever screen asked. The notice, the rate-us
// and the withdrawal pop-ups keep the screen they were opened from alive, the reward pop-ups keep
// the item screen alive for "UpdateUiChanges", and the grown-ups' gate opens over any of them. The
// photo album is a screen of its own, which a careful child leaves for the main menu.
std::vector<Screen> MakeScreens() {
    return {
        {GameState::GDPRConsentPopup,
         false,
         BuildGDPRConsentPanel,
         "click OnAgree",
         {{"consent",
           "The consent dialog of a fresh installation, over the dimmed room",
           GameState::GDPRConsentPopup,
           {"wait 1"}}}},
        {GameState::MainMenu,
         false,
         BuildMainMenuPanel,
         {},
         {{"main-menu",
           "The main menu; the girl giggles at a tap",
           GameState::MainMenu,
           {"press GirlLife", "release", "wait 0.2"}}}},
        {GameState::PrivacyPolicy,
         kPopup,
         BuildPrivacyPolicyPanel,
         "click OnOkButtonClicked",
         {{"privacy",
           "The privacy notice for grown-ups, over the main menu",
           GameState::MainMenu,
           {"click OnPrivacyPolicyButtonClicked", "wait 0.6"}}}},
        {GameState::DailyBonusPopup,
         kPopup,
         BuildDailyBonusPopup,
         "click OnCloseButtonClicked",
         {{.file = "daily-gifts",
           .caption = "The daily gifts the next day: the first one ticked and today's, when the next comes",
           .from = GameState::MainMenu,
           .moment = kGifts,
           .hoursLater = kNextDay}}},
        {GameState::DailyBonusWheel,
         kPopup,
         BuildCongratulationPopUp,
         "click CongratulationCrossButtonClicked",
         {{.file = "gift-wheel",
           .caption = "The gift wheel come to rest on the gift of the day, over the daily gifts",
           .from = GameState::MainMenu,
           .moment = Join({kGifts, {"click OnWheelButtonClicked", "wait 4"}}),
           .hoursLater = kNextDay}}},
        {GameState::SelectionScene,
         false,
         BuildSelectionScreenPanel,
         {},
         {{"measuring",
           "Measuring: the tape across her shoulders, the scale filling",
           GameState::SelectionScene,
           {"wait 1", "drag MeasurementTape MeterTape", "wait 1.8"}},
          // The surprise box comes out 50 s into a first play.
          {"dress-grid", "The dress grid after the five measurements, a dress chosen, the surprise box out",
           GameState::SelectionScene, Join({Measured(), {"wait 22", "click OnButtonClicked 4", "wait 0.4"}})}}},
        {GameState::DressSelection,
         false,
         BuildDressSelectionPanel,
         {},
         {{"dress-selection",
           "The dress choice, a dress just chosen",
           GameState::DressSelection,
           {"wait 0.8", "click OnButtonClicked 3", "wait 0.4"}},
          {.file = "reward-show",
           .caption = "The reward show halfway: the girl twirls through the dresses",
           .from = GameState::DressSelection,
           .moment = Join({kOffer, {"click OnWatchVideoButtonClicked", "wait 4"}}),
           .shown = "RewardShow"}}},
        {GameState::WatchVideoPopUp,
         kPopup,
         BuildWatchVideoPopup,
         "click OnCancelButtonClicked",
         {{"watch-video", "The offer of a locked dress, over the dress choice", GameState::DressSelection, kOffer}}},
        {GameState::Congratulations,
         kPopup,
         BuildCongratzPopup,
         {},
         {{"congratulations", "The dress unlocked after the show, over the dress choice", GameState::DressSelection,
           Join({kOffer, {"click OnWatchVideoButtonClicked", "wait 9"}})}}},
        {GameState::TryLaterVideoPopup,
         kPopup,
         BuildTryLaterVideoPopup,
         "click OnOKButtonClicked",
         {{.file = "try-later",
           .caption = "No show to watch: try later, over the dress choice",
           .from = GameState::DressSelection,
           .moment = Join({kOffer, {"click OnWatchVideoButtonClicked", "wait 0.6"}}),
           .rewardShow = false}}},
        {GameState::GamePlayPanel,
         false,
         BuildGamePlayPanel,
         {},
         // Held over the right of the cloth, the bottle faces left and sprays onto it.
         {{"gameplay",
           "The gameplay panel mid-spray: water on the cloth, the bar filling",
           GameState::GamePlayPanel,
           {"wait 1", "press SprayBottle", "move 0.45 -0.25", "wait 2.5"}}}},
        {GameState::GDPRConsentWithdrawalPopup,
         kPopup,
         BuildGDPRConsentWithdrawalPanel,
         "click OnCross",
         {{"consent-withdrawal",
           "Taking consent back from the settings, over the gameplay panel",
           GameState::GamePlayPanel,
           {"wait 1", "click OnClick", "wait 0.5", "click OnPopupBtnClicked", "wait 0.6"}}}},
        {GameState::StitchingPanel,
         false,
         BuildStitchingPanel,
         {},
         {{"machine-set-up",
           "The sewing machine in place, the cloth carried to it",
           GameState::StitchingPanel,
           {"wait 1.2", "drag StitchMachine Machine", "wait 1.5", "press MachineCloth", "move Machine", "wait 0.2"}}}},
        {GameState::ClothStitchingPanel,
         false,
         BuildClothStitchingPanel,
         {},
         {{"stitching",
           "Stitching: the cloth turned by the arrows and creeping under the needle",
           GameState::ClothStitchingPanel,
           {"wait 1", "press EventTrigger", "wait 2.5", "release", "click OnLeftArrowClicked",
            "click OnLeftArrowClicked", "click OnLeftArrowClicked", "click OnLeftArrowClicked",
            "click OnLeftArrowClicked", "wait 0.3"}}}},
        {GameState::DressupPanel,
         false,
         BuildDressupPanel,
         {},
         {{"dress-up", "Dress-up: dress, shoes, necklace and crown on, sparkles for the crown", GameState::DressupPanel,
           Join({kDressed, {"wait 0.3"}})},
          {"dress-up-print", "Dress-up in a fabric of her own: the mint dress in purple with hearts",
           GameState::DressSelection, Join({kPurpleHearts, {"push DressupPanel", "wait 1"}})}}},
        {GameState::FinalPanel,
         false,
         BuildFinalPhotoPanel,
         {},
         {{"final-photo", "The photo screen with the balloons in the air", GameState::DressupPanel,
           Join({kPhoto, {"click btnNotNow", "wait 4.8"}})}}},
        {GameState::RateUsPopUp,
         kPopup,
         BuildRateUsPanel,
         "click btnNotNow",
         {{"rate-us", "Rate us, four stars given, over the photo screen", GameState::DressupPanel,
           Join({kPhoto, {"click btnStarClicked 4", "wait 0.3"}})}}},
        {GameState::GrownUpsGatePopup,
         kPopup,
         BuildGrownUpsGatePanel,
         "click OnCloseClicked",
         {{"grown-ups-gate", "The grown-ups' gate before sharing, a first digit typed", GameState::DressupPanel,
           Join({kPhoto,
                 {"click btnNotNow", "wait 1", "click OnShareButtonClicked", "wait 0.5", "click OnDigitClicked 2",
                  "wait 0.3"}})}}},
        // Two photos taken on the photo screen, the balloons higher in the second, then home.
        {GameState::PhotoAlbum,
         false,
         BuildPhotoAlbumPanel,
         "click OnCloseClicked",
         {{"photo-album", "The photo album opened from the main menu: the newer of two photos from the photo screen",
           GameState::DressupPanel,
           Join({kPhoto,
                 {"click btnNotNow", "wait 1", "click OnClick", "wait 1.5", "click OnClick", "wait 1",
                  "click OnHomeButtonClicked", "wait 1", "click OnOpenClicked PhotoAlbum", "wait 0.6"}})}},
         // At her feet on the left, clear of the girl and of the grown-ups' corner; its caption,
         // 230 px wide, starts inside a 900 x 700 window.
         MenuButton{.icon = "UI/Icons/Album", .caption = TrLater("My photos"), .place = {420, 880}}},
        // Between the dress grid and the sewing table; the child plays it (app/play), no dialog.
        {GameState::FabricChooser,
         false,
         BuildFabricChooserPanel,
         {},
         {{"fabric-chooser", "The fabric chooser: the mint dress in purple with hearts", GameState::DressSelection,
           kPurpleHearts}}},
    };
}

}  // namespace

game::PanelFactory Screen::Factory() const {
    return
        [state = state, isPopup = isPopup, build = build](engine::World& world, engine::Node& parent) -> engine::Node& {
            engine::Node& root = build(world, parent);
            if (auto* panel = root.GetComponent<game::BasePanel>()) {
                panel->state = state;
                panel->isPopup = isPopup;
            }
            return root;
        };
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = MakeScreens();
    return screens;
}

const Screen* FindScreen(GameState state) {
    for (const Screen& screen : Screens())
        if (screen.state == state) return &screen;
    return nullptr;
}

}  // namespace scene
