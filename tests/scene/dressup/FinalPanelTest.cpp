// The final photo screen through the start scene and the driver, with the dress-up choices set
// in the game manager as the dress-up screen leaves them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/dressup/CaptureScreenShot.h"
#include "game/dressup/FinalPhotoPanel.h"
#include "game/menus/GameSettings.h"
#include "game/menus/RateScript.h"
#include "game/rewards/RewardShow.h"
#include "tests/platform/TempFolder.h"
#include "tests/scene/menus/MenuFixture.h"

namespace menustest {
namespace {

using game::FinalPhotoPanel;

class FinalPanelTest : public MenuTest {
protected:
    // Serves as the game's data folder, one per test. ShareTest looks here for the picture handed
    // to the share.
    velmira_test::TempFolder folder;

    void SetUp() override {
        null.dataDir = folder.path();
        LaunchAndAgree();
        Choose("3", "2", "4", "6");
    }
    void Choose(std::string dress, std::string shoes, std::string necklace, std::string crown) {
        gm().dressIndex = std::move(dress);
        gm().shoesIndex = std::move(shoes);
        gm().necklessIndex = std::move(necklace);
        gm().crownIndex = std::move(crown);
    }
    // The stack of a play-through that reached the photo; its first frame has run.
    void ReachTheFinalScreen(const std::vector<GameState>& before = {
                                 GameState::SelectionScene, GameState::DressSelection, GameState::DressupPanel}) {
        for (GameState g : before) nav().PushPanel(g);
        nav().PushPanel(GameState::FinalPanel);
        driver->Frames(1);
        ASSERT_NE(Final(), nullptr);
    }
    FinalPhotoPanel* Final() { return Panel<FinalPhotoPanel>(GameState::FinalPanel); }
    // As after an earlier dress of this run: no rate-us pop-up comes over the screen.
    void AlreadyAskedToRate() { gm().isRate = true; }
    int Plays(const std::shared_ptr<const engine::AudioClip>& clip) {
        return static_cast<int>(std::count_if(audio.plays.begin(), audio.plays.end(),
                                              [&](const auto& p) { return clip && p.path == clip->path; }));
    }
    game::SoundManager& sound() { return *game::Singleton<game::SoundManager>::Instance(*world); }
    static bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeInHierarchy(); }
    // Which balloons are on their way up.
    std::vector<bool> Rising() {
        std::vector<bool> rising;
        for (const auto& balloon : Final()->balloons) rising.push_back(balloon && balloon->enabled());
        return rising;
    }
};

TEST_F(FinalPanelTest, TheStartAsksForTheGameOverAdLogsTheScreenAndPlaysTheFinalSoundAfterASecond) {
    // Zeroed after the launch, so that hides made on the way to the main menu are not counted for
    // the final screen.
    banner->hides = 0;
    analytics.Clear();
    ReachTheFinalScreen();
    EXPECT_EQ(game::AdvertisementManager::Instance(*world)->adsLoop, game::eAdsLoop::GAMEOVER);
    EXPECT_GE(banner->hides, 1);
    EXPECT_EQ(analytics.reports().back(), AnalyticsReport::ScreenView("Final Screen"));
    // The two waits bracket the one-second mark: with the frame already run, the checks fall at
    // about 0.92 s and 1.07 s.
    driver->Wait(0.9);
    EXPECT_EQ(Plays(sound().finalSound), 0);
    driver->Wait(0.15);
    EXPECT_EQ(Plays(sound().finalSound), 1);
}

// Untouched, the screen asks once she has been quiet for four seconds, and once a run.
TEST_F(FinalPanelTest, RateUsComesOverTheLiveScreenOnceTheChildIsQuietOncePerRun) {
    ReachTheFinalScreen();
    const engine::Ref<game::BasePanel> final = Final();
    driver->Wait(3.9);
    EXPECT_EQ(Stack().back(), "FinalPanel");
    driver->Wait(0.15);
    EXPECT_EQ(Stack().back(), "RateUsPopUp");
    EXPECT_TRUE(final && final->node().activeInHierarchy()) << "the final screen stays alive beneath";
    EXPECT_TRUE(gm().isRate);
    driver->Wait(0.5);
    Click("btnNotNow");
    EXPECT_EQ(Stack().back(), "FinalPanel");
    EXPECT_EQ(Final(), final.get());

    // A second finished dress of the same run.
    Click("OnHomeButtonClicked");
    ReachTheFinalScreen();
    driver->Wait(6);
    EXPECT_EQ(Stack().back(), "FinalPanel");
}

// A first run's photo, tapped the moment the prompt used to come: the tap takes the photo, and
// the prompt comes once the buttons are back, never into the picture.
TEST_F(FinalPanelTest, ATapOnPhotoAtTwoAndAHalfSecondsTakesThePhotoAndThePromptComesAfter) {
    ReachTheFinalScreen();
    std::vector<std::string> topAtCapture;
    null.capture.image = engine::ImageRGB24{1, 1, {1, 2, 3}};
    null.capture.onCapture = [&] { topAtCapture.push_back(Stack().back()); };
    driver->Wait(FinalPhotoPanel::kRateUsSeconds);
    Click("OnClick");
    EXPECT_TRUE(Final()->photo->taken());
    driver->Wait(0.3);
    EXPECT_EQ(topAtCapture, Names{"FinalPanel"}) << "the prompt is not in the photo";
    EXPECT_EQ(Stack().back(), "FinalPanel");
    driver->Wait(0.15);  // the buttons are back
    EXPECT_EQ(Stack().back(), "RateUsPopUp");
}

// The prompt opens by itself: a tap in its first half second, meant for the screen, is not
// taken by it; after that its buttons answer.
TEST_F(FinalPanelTest, ThePromptTakesNoTouchInItsFirstHalfSecond) {
    ReachTheFinalScreen();
    while (Stack().back() != "RateUsPopUp") driver->Frames(1);
    driver->Wait(0.4);
    EXPECT_FALSE(driver->Click("btnNotNow")["ok"].get<bool>());
    engine::Vec2 c[4];
    world->FindObjectOfType<game::RateScript>()
        ->node()
        .Find("NotNowButton")
        ->GetComponent<engine::BoxCollider>()
        ->WorldCorners(c);
    const engine::Vec2 notNow = world->viewport.WorldToScreen((c[0] + c[2]) * 0.5f);
    world->input().PointerDown(notNow);
    driver->Frames(1);
    world->input().PointerUp(notNow);
    driver->Frames(1);
    EXPECT_EQ(Stack().back(), "RateUsPopUp") << "a finger's tap is not taken either";
    driver->Wait(0.1);
    Click("btnNotNow");
    EXPECT_EQ(Stack().back(), "FinalPanel");
}

TEST_F(FinalPanelTest, RateUsDoesNotComeBetweenAGrownUpAndTheGate) {
    ReachTheFinalScreen();
    driver->Wait(2);
    Click("OnShareButtonClicked");
    driver->Wait(1.5);
    EXPECT_EQ(Stack().back(), "GrownUpsGatePopup");
    Click("OnCloseClicked");
    driver->Wait(FinalPhotoPanel::kRateUsQuietSeconds - 0.1);
    EXPECT_EQ(Stack().back(), "FinalPanel");
    driver->Wait(0.15);
    EXPECT_EQ(Stack().back(), "RateUsPopUp");
}

TEST_F(FinalPanelTest, ARatedGameIsNotAskedAgain) {
    gm().SetGame_Rated(true);
    ReachTheFinalScreen();
    driver->Wait(4);
    EXPECT_EQ(Stack().back(), "FinalPanel");
    // Still false, so the prompt stayed away because the game is rated and not because this run
    // had already asked.
    EXPECT_FALSE(gm().isRate);
}

TEST_F(FinalPanelTest, BalloonsOneToNineRiseAtSevenSecondsAndAgainEveryFive) {
    ReachTheFinalScreen();
    const double start = world->time().time - 1 / 60.0;  // the screen started in the last frame
    const auto waitUntil = [&](double since) {
        while (world->time().time - start < since) driver->Frames(1);
    };
    ASSERT_GE(Final()->balloons.size(), 10u);
    const std::vector<bool> none(Final()->balloons.size(), false);
    std::vector<bool> wave(Final()->balloons.size(), false);
    for (int i = 1; i <= 9; ++i) wave[static_cast<std::size_t>(i)] = true;

    waitUntil(FinalPhotoPanel::kRateUsQuietSeconds + 0.6);
    Click("btnNotNow");  // the rate-us pop-up comes and goes; the balloons do not wait for it
    waitUntil(6.95);
    EXPECT_EQ(Rising(), none);
    waitUntil(7.05);
    EXPECT_EQ(Rising(), wave);
    // Each wave is over before the next: every balloon left the frame, none is cut short.
    waitUntil(11.95);
    EXPECT_EQ(Rising(), none);
    const engine::Vec3 gone = Final()->balloons[1]->node().localPosition;
    waitUntil(12.05);
    EXPECT_EQ(Rising(), wave);
    EXPECT_LT(Final()->balloons[1]->node().localPosition.y, gone.y) << "the balloon starts again from below";
    waitUntil(17.05);
    EXPECT_EQ(Rising(), wave);
}

struct LayersCase {
    const char* name;
    std::string dress, shoes, necklace, crown;
    std::vector<std::string> pictures;  // dress, shoes, crown, necklace; "" for an empty layer
};

class FinalLayersTest : public FinalPanelTest, public testing::WithParamInterface<LayersCase> {};

// Choices and pictures are ordered differently. In AllFour the necklace is "4" and the crown "6",
// yet "Crowns/6" comes third and "Neckless/4" last.
TEST_P(FinalLayersTest, TheGirlWearsTheChoicesAndANoneLeavesItsLayerEmpty) {
    const LayersCase& c = GetParam();
    // Replaces the outfit from SetUp before the screen opens.
    Choose(c.dress, c.shoes, c.necklace, c.crown);
    ReachTheFinalScreen();
    std::vector<std::string> shown;
    // A layer without a texture still adds an "", so the later layers keep their places in the
    // comparison.
    for (const auto& layer : Final()->screenItems) shown.push_back(layer->texture() ? layer->texture()->path : "");
    EXPECT_EQ(shown, c.pictures);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FinalLayersTest,
    testing::Values(LayersCase{"AllFour", "3", "2", "4", "6", {"Dressup/3", "Shoes/2", "Crowns/6", "Neckless/4"}},
                    LayersCase{"DressOnly", "8", "", "", "", {"Dressup/8", "", "", ""}},
                    LayersCase{"NoCrown", "0", "9", "1", "", {"Dressup/0", "Shoes/9", "", "Neckless/1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalPanelTest, TheNextDressButtonIsLockedWhileADressIsLockedAndOpensWhenTheLastIsUnlocked) {
    ReachTheFinalScreen();
    EXPECT_TRUE(Shown(Final()->nextCharacterLocked));
    EXPECT_FALSE(Shown(Final()->nextCharacterButton));
    for (const auto& entry : gm().dressDictionary) entry.item->SetIsLocked(false);
    // The screen is already open when the dresses are unlocked, so the broadcast comes after the
    // change and the two looks are then checked again.
    world->Broadcast("UpdateUiChanges");
    EXPECT_FALSE(Shown(Final()->nextCharacterLocked));
    EXPECT_TRUE(Shown(Final()->nextCharacterButton));
}

TEST_F(FinalPanelTest, HomeGoesToTheMainMenuWithAClick) {
    AlreadyAskedToRate();
    ReachTheFinalScreen();
    // Cleared here so that the true expected at the end can only come from the click on home.
    game::AdvertisementManager::Instance(*world)->SetFirstSessionPlayed(false);
    const std::size_t clicks = ClickVolumes().size();
    banner->hides = 0;
    Click("OnHomeButtonClicked");
    // The whole stack is compared: the dress-up screens beneath the photo must be gone too, not
    // just the final panel.
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(ClickVolumes().size(), clicks + 1);
    EXPECT_GE(banner->hides, 1);
    EXPECT_TRUE(game::AdvertisementManager::Instance(*world)->firstSessionPlayed());
}

struct NextCase {
    const char* name;
    bool everyDressUnlocked;
    bool clicks;  // the unlocked look clicks and marks the first session played; the locked one neither
};

class NextDressTest : public FinalPanelTest, public testing::WithParamInterface<NextCase> {
protected:
    // The lock with its play badge (the grid's mark of an item a show unlocks) on the next-dress
    // button the screen shows.
    bool ShowsTheVideoLock() {
        for (const auto& button : {Final()->nextCharacterButton, Final()->nextCharacterLocked}) {
            if (!Shown(button)) continue;
            for (const auto* picture : button->GetComponentsInChildren<engine::TextureWidget>())
                if (picture->texture() && picture->texture()->path == "UI/Lock") return true;
        }
        return false;
    }
    bool AShowStarted() {
        const Names stack = Stack();
        return std::count(stack.begin(), stack.end(), "WatchVideoPopUp") > 0 ||
               world->FindObjectOfType<game::RewardShow>() != nullptr;
    }
};

// Its badge says what the tap does: the video lock only where the tap starts a show.
TEST_P(NextDressTest, WearsTheVideoLockExactlyWhenItsTapStartsAShow) {
    if (GetParam().everyDressUnlocked)
        for (const auto& entry : gm().dressDictionary) entry.item->SetIsLocked(false);
    AlreadyAskedToRate();
    ReachTheFinalScreen();
    const bool badge = ShowsTheVideoLock();
    Click(GetParam().everyDressUnlocked ? "OnNextCharacterButtonClicked" : "OnLockCharacterClicked");
    driver->Wait(0.5);
    EXPECT_EQ(badge, AShowStarted());
    EXPECT_FALSE(badge) << "either look leads to the dress choice and starts no show";
    EXPECT_EQ(Stack().back(), "DressSelection");
}

TEST_P(NextDressTest, LeadsBackToTheDressChoiceHoweverTheChildReachedTheSewing) {
    // Done before the screen opens, so no broadcast is needed here, unlike in the test that
    // unlocks with the screen already up.
    if (GetParam().everyDressUnlocked)
        for (const auto& entry : gm().dressDictionary) entry.item->SetIsLocked(false);
    const std::string handler =
        GetParam().everyDressUnlocked ? "OnNextCharacterButtonClicked" : "OnLockCharacterClicked";
    const std::vector<std::vector<GameState>> ways = {
        {GameState::SelectionScene, GameState::DressSelection, GameState::DressupPanel},  // skip
        {GameState::SelectionScene, GameState::DressupPanel},  // no DressSelection on the stack
    };
    // Both ways run in one world. The pop to MainMenu at the end of each round gives the second
    // way the same stack to start from, and the session flag and click count are taken anew each
    // time.
    for (const auto& way : ways) {
        AlreadyAskedToRate();
        ReachTheFinalScreen(way);
        game::AdvertisementManager::Instance(*world)->SetFirstSessionPlayed(false);
        const std::size_t clicks = ClickVolumes().size();
        Click(handler);
        const Names stack = Stack();
        EXPECT_EQ(stack.back(), "DressSelection");
        // The final panel must have left the stack, not merely be covered by the dress choice.
        EXPECT_EQ(std::count(stack.begin(), stack.end(), "FinalPanel"), 0);
        EXPECT_EQ(ClickVolumes().size(), clicks + (GetParam().clicks ? 1 : 0));
        EXPECT_EQ(game::AdvertisementManager::Instance(*world)->firstSessionPlayed(), GetParam().clicks);
        nav().PopMenuToState(GameState::MainMenu);
        driver->Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, NextDressTest,
                         testing::Values(NextCase{"Unlocked", true, true}, NextCase{"Locked", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalPanelTest, MoreGamesOpensTheMakersPageOnlyBehindTheGate) {
    AlreadyAskedToRate();
    ReachTheFinalScreen();
    Click("OnMoreGamesButtonClicked");
    EXPECT_EQ(Stack().back(), "GrownUpsGatePopup");
    AnswerGate(false);
    EXPECT_EQ(Stack().back(), "FinalPanel");
    EXPECT_TRUE(null.urls.opened.empty());
    Click("OnMoreGamesButtonClicked");
    AnswerGate(true);
    EXPECT_EQ(Stack().back(), "FinalPanel");
    // Without this an empty link could match an opened empty address, and the comparison below
    // would prove nothing.
    ASSERT_FALSE(game::Singleton<game::GameSettings>::Instance(*world)->moreGamesLink().empty());
    EXPECT_EQ(null.urls.opened, Names{game::Singleton<game::GameSettings>::Instance(*world)->moreGamesLink()});
}

// The photo's staging: what the screen shows at the moment of the capture, and after.
class PhotoTest : public FinalPanelTest {
protected:
    // One look at the staging. Now() fills it by position, so the order of these fields must match
    // the order there.
    struct Seen {
        bool buttons, flash, gameLogo, makerLogo;
    };
    // Gets one entry per capture, so its size is also the number of captures.
    std::vector<Seen> seen;
    game::CaptureScreenShot* capture = nullptr;

    // The order matters: isRate is set before the screen opens so that no prompt interrupts a
    // photo, and the capture component is looked up once the screen is there.
    void SetUp() override {
        FinalPanelTest::SetUp();
        AlreadyAskedToRate();
        ReachTheFinalScreen();
        capture = world->FindObjectOfType<game::CaptureScreenShot>();
        ASSERT_NE(capture, nullptr);
        null.capture.image = engine::ImageRGB24{2, 1, {1, 2, 3, 4, 5, 6}};
        // The staging at the capture is gone by the time a test can look, so it is recorded from
        // inside the capture.
        null.capture.onCapture = [this] { seen.push_back(Now()); };
    }
    Seen Now() {
        // The first button stands for the whole list, and at() throws if the list is empty.
        return {Shown(capture->buttons.at(0)), Shown(capture->cameraFlashObject), Shown(capture->gameLogo),
                Shown(capture->brenvoLogo)};
    }
};

// Three moments are checked: right after the click (flash on, nothing saved), at the capture
// (flash gone, logos still up), and about 0.42 s after the click (the buttons back, the logos
// gone).
TEST_F(PhotoTest, ThePictureHoldsBothLogosAndNeitherButtonsNorFlashAndThenTheButtonsComeBack) {
    const std::size_t cameraSounds = Plays(sound().cameraSound);
    Click("OnClick");
    EXPECT_EQ(Plays(sound().cameraSound), static_cast<int>(cameraSounds) + 1);
    Seen now = Now();
    EXPECT_TRUE(!now.buttons && now.flash && now.gameLogo && now.makerLogo);
    EXPECT_TRUE(null.gallery.saves.empty());
    driver->Wait(0.3);
    ASSERT_EQ(seen.size(), 1u) << "one capture, at the end of the frame the flash went";
    EXPECT_TRUE(!seen[0].buttons && !seen[0].flash && seen[0].gameLogo && seen[0].makerLogo);
    ASSERT_EQ(null.gallery.saves.size(), 1u);
    EXPECT_EQ(null.gallery.saves[0].album, "Velmira");
    EXPECT_EQ(null.gallery.saves[0].fileName, "Velmira " + engine::FormatTime(null.clock.Now(), "yyyy-MM-dd_HH-mm-ss"));
    driver->Wait(0.12);
    now = Now();
    EXPECT_TRUE(now.buttons && !now.flash && !now.gameLogo && !now.makerLogo);
}

TEST_F(PhotoTest, TheSaverIsHeardOnlyOnceThePictureIsDurable) {
    // The gallery accepts the save but does not report it done until FinishHeld, so a second can
    // pass with one save pending and no message logged.
    null.gallery.hold = true;
    null.log.Clear();
    Click("OnClick");
    driver->Wait(1);
    ASSERT_EQ(null.gallery.saves.size(), 1u);
    EXPECT_FALSE(null.log.Contains(engine::LogLevel::Log, "screenshot finished saving"));
    null.gallery.FinishHeld();
    driver->Frames(1);
    const std::vector<std::string> lines = {"screenshot finished saving", " finished saving"};
    std::vector<std::string> heard;
    for (const auto& line : null.log.Lines())
        if (std::find(lines.begin(), lines.end(), line.message) != lines.end()) heard.push_back(line.message);
    // Only the two known messages are gathered from the log, so other lines do not matter, but
    // both must appear once and in this order.
    EXPECT_EQ(heard, lines) << null.log.Text();
}

// The failure shows in the log alone: no message of success, and the buttons come back as after a
// good save.
TEST_F(PhotoTest, AFailedSaveIsLoggedAndTheChildIsToldNothing) {
    null.gallery.failSaves = true;
    Click("OnClick");
    driver->Wait(0.5);
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, "refuses pictures")) << null.log.Text();
    EXPECT_FALSE(null.log.Contains(engine::LogLevel::Log, "screenshot finished saving"));
    EXPECT_TRUE(Now().buttons);
}

// The share: nothing leaves before the gate; the capture shows the ribbon, no button, no gate.
class ShareTest : public PhotoTest {
protected:
    bool gateSeen = false, ribbonSeen = false;
    void SetUp() override {
        PhotoTest::SetUp();
        // Replaces the callback that PhotoTest::SetUp installed, so it must come after that call
        // and has to record Now() itself.
        null.capture.onCapture = [this] {
            seen.push_back(Now());
            game::BasePanel* gate = Copy(GameState::GrownUpsGatePopup);
            // A null gate counts as not seen.
            gateSeen = gate && gate->node().activeInHierarchy();
            ribbonSeen = Shown(Final()->onButton.at(0));
        };
    }
    std::filesystem::path ShareFile() const { return folder.path() / "Velmira.png"; }
};

// Tries both ways out of the gate, a wrong answer and the close button, then waits longer than the
// second a share takes to restore the screen, so a late capture would be noticed.
TEST_F(ShareTest, AFailedGateSharesNothingAndWritesNoFile) {
    Click("OnShareButtonClicked");
    EXPECT_EQ(Stack().back(), "GrownUpsGatePopup");
    AnswerGate(false);
    Click("OnShareButtonClicked");
    Click("OnCloseClicked");
    driver->Wait(1.5);
    EXPECT_EQ(Stack().back(), "FinalPanel");
    EXPECT_EQ(null.capture.captures, 0);
    EXPECT_TRUE(null.share.shares.empty());
    EXPECT_FALSE(std::filesystem::exists(ShareFile()));
    EXPECT_TRUE(Now().buttons);
}

TEST_F(ShareTest, ThePassedGateSharesTheScreenWithTheRibbonAndASecondShareReplacesTheFile) {
    Click("OnShareButtonClicked");
    AnswerGate(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].buttons);
    EXPECT_TRUE(ribbonSeen);
    EXPECT_FALSE(gateSeen);
    ASSERT_EQ(null.share.shares.size(), 1u);
    // A reference into the list of shares, read only before the second share adds to that list.
    const platform::ShareRequest& shared = null.share.shares[0];
    EXPECT_EQ(shared.file, ShareFile());
    EXPECT_TRUE(shared.fileExisted);
    EXPECT_EQ(shared.subject, "Velmira");
    EXPECT_EQ(shared.message, "Hey, Checkout this awesome Velmira game, its just amazing.\n" +
                                  game::Singleton<game::GameSettings>::Instance(*world)->rateUsURL());
    EXPECT_TRUE(shared.mediaIsImage);
    EXPECT_EQ(shared.authority, "com.velmirastudio.velmira");
    // The test encoder's output is "PNG" followed by the raw pixel bytes, here the six of the 2×1
    // image. The expected string is built from a literal, which ends at the first zero byte, so
    // the test pixels must not be zero.
    EXPECT_EQ(velmira_test::ReadBytes(ShareFile()), std::string("PNG\x01\x02\x03\x04\x05\x06"));
    // 1 s later the screen is back.
    driver->Wait(0.95);
    EXPECT_FALSE(Now().buttons);
    driver->Wait(0.1);
    EXPECT_TRUE(Now().buttons);
    EXPECT_FALSE(Shown(Final()->onButton.at(0)));

    // A smaller picture than the first: 3 + 3 = 6 bytes against 3 + 6 = 9. If the file were
    // overwritten without being cut short, the old tail would show in the comparison.
    null.capture.image = engine::ImageRGB24{1, 1, {9, 9, 9}};
    Click("OnShareButtonClicked");
    AnswerGate(true);
    ASSERT_EQ(null.share.shares.size(), 2u);
    EXPECT_EQ(velmira_test::ReadBytes(ShareFile()), std::string("PNG\x09\x09\x09"));
}

// Once the screen is back the share leaves a note saying where the picture went; where the desktop
// has a file manager its button opens the picture's folder, only behind the gate.
struct NoteCase {
    const char* name;
    bool pathCopied;
    const char* showLink;
};
class ShareNoteTest : public ShareTest, public testing::WithParamInterface<NoteCase> {};

TEST_P(ShareNoteTest, SaysWhereThePictureWentAndOpensItsFolderOnlyBehindTheGate) {
    null.share.result.pathCopied = GetParam().pathCopied;
    null.share.result.showLink = GetParam().showLink;
    Click("OnShareButtonClicked");
    AnswerGate(true);
    EXPECT_EQ(Final()->GetField("shareNoteShown"), nullptr) << "not in the shared picture";
    driver->Wait(FinalPhotoPanel::kShareSeconds + 0.05);
    std::string said = "Saved as " + ShareFile().string();
    if (GetParam().pathCopied) said += "\nIts path is copied: paste it into a mail or a chat.";
    EXPECT_EQ(Final()->GetField("shareNoteShown"), said);
    const bool offered = !std::string(GetParam().showLink).empty();
    EXPECT_EQ(Shown(Final()->showSharedPicture), offered);

    // A photo taken meanwhile does not hold it.
    bool noteInPhoto = true;
    null.capture.onCapture = [&] { noteInPhoto = Shown(Final()->shareNote); };
    Click("OnClick");
    driver->Wait(0.5);
    EXPECT_FALSE(noteInPhoto);
    EXPECT_TRUE(Shown(Final()->shareNote));

    if (offered) {
        Click("OnShowSharedPictureClicked");
        EXPECT_EQ(Stack().back(), "GrownUpsGatePopup");
        AnswerGate(false);
        EXPECT_TRUE(null.urls.opened.empty());
        Click("OnShowSharedPictureClicked");
        AnswerGate(true);
        EXPECT_EQ(null.urls.opened, Names{GetParam().showLink});
    } else {
        EXPECT_TRUE(Unreachable("OnShowSharedPictureClicked"));
    }
    driver->Wait(FinalPhotoPanel::kShareNoteSeconds);
    EXPECT_FALSE(Shown(Final()->shareNote));
}

INSTANTIATE_TEST_SUITE_P(Desktops, ShareNoteTest,
                         testing::Values(NoteCase{"Headless", false, ""},
                                         NoteCase{"ClipboardAndFileManager", true, "file:///data/velmira/"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareTest, AShareTheSheetRefusedLeavesNoNote) {
    null.share.result = {};
    Click("OnShareButtonClicked");
    AnswerGate(true);
    driver->Wait(FinalPhotoPanel::kShareSeconds + 0.5);
    EXPECT_TRUE(Now().buttons);
    EXPECT_FALSE(Shown(Final()->shareNote));
}

}  // namespace
}  // namespace menustest
