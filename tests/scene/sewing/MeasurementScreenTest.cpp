/*
 * Plays the measuring of the girl on the real start scene: the tape is dragged to a target five
 * times, and each finished measurement moves the counter on. SetUp goes through consent and the
 * play button, so a test begins with the selection scene on top and the first spot on show. The
 * tests follow the whole step, its starting visibility, the banner and analytics at its start, the
 * skip button, and leaving or restarting in mid-stroke. The helpers look the tape and panel up at
 * each call, because a restart replaces them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/driver/Driver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/dressup/SelectionScreenPanel.h"
#include "game/menus/SoundManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/BasicAdNetwork.h"
#include "game/sewing/MeasurementTape.h"
#include "game/sewing/ToolController.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;
using platform::AnalyticsReport;

// Counts the calls to HideAd, so that a test can tell one hide from none or two.
class BannerCounter final : public game::BasicAdNetwork {
public:
    void HideAd() override { ++hides; }
    int hides = 0;
};

// The start scene with the real menus: consent, then the main menu's play button, through the
// driver, as a child's finger would.
class MeasurementScreenTest : public SceneTest {
protected:
    // Bound to the world it is built on, so it has to be made anew after Restart, as the skip
    // button test does.
    std::unique_ptr<engine::Driver> driver;

    void SetUp() override {
        Launch();
        driver = std::make_unique<engine::Driver>(*world);
        Ok(driver->Wait(1));
        Ok(driver->Click("OnAgree"));
        Ok(driver->Wait(1.2));
        Play();
    }
    // Kept apart from SetUp because a second session reaches the main menu without the consent
    // click and needs just this part.
    void Play() {
        Ok(driver->Click("OnPlayButtonClicked"));
        Ok(driver->Wait(1));
        ASSERT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
    }
    // An answer without an "ok" entry counts as a failure too, and the whole answer is printed.
    static void Ok(const nlohmann::json& answer) { ASSERT_TRUE(answer.value("ok", false)) << answer.dump(); }

    // The true argument lets the search find an inactive tape as well, which is needed after the
    // fifth measurement, when the tape's node is switched off.
    game::MeasurementTape& tape() {
        auto* found = world->FindObjectOfType<game::MeasurementTape>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    int counter() { return tape().GetField("counter").get<int>(); }
    // Gives null while the panel is not created, and Shown takes null as not shown.
    engine::Node* Named(const std::string& path) {
        auto* panel = nav().CreatedPanel(GameState::SelectionScene);
        return panel ? panel->node().Find(path) : nullptr;
    }
    static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
    // Five seconds cover a whole measurement, so the counter has moved on and the tape can be
    // taken again when this returns. Tests that want to be in mid-stroke drag by themselves and
    // wait 2 s.
    void MeasureOnce() {
        Ok(driver->Drag("MeasurementTape", "MeterTape"));
        Ok(driver->Wait(5));
    }
    int ReportsOf(const std::string& screen) const {
        int n = 0;
        for (const auto& r : analytics.reports()) n += r == AnalyticsReport::ScreenView(screen) ? 1 : 0;
        return n;
    }
    // The channel belongs to the sound manager and not to the panel, so it can still be asked
    // after the panel is gone, and a loop left running there would be heard on the main menu.
    engine::AudioSource& loopChannel() {
        return *game::Singleton<game::SoundManager>::Instance(*world)->inGameLoopAudioSource;
    }
    // The home and restart buttons can be reached once the settings have folded out, which the
    // wait allows for.
    void FoldOutSettings() {
        Ok(driver->Click("OnClick"));
        Ok(driver->Wait(0.5));
    }
};

TEST_F(MeasurementScreenTest, FiveDragsMeasureTheGirlThenTheTapeIsGoneWithOneShineBurst) {
    for (int i = 0; i < game::MeasurementTape::kMeasurementCount; ++i) {
        EXPECT_EQ(counter(), i);
        MeasureOnce();
    }
    EXPECT_EQ(driver->Get("MeasurementTape.counter")["value"], 5);
    EXPECT_FALSE(tape().node().activeSelf());
    EXPECT_FALSE(driver->Press("MeasurementTape")["ok"].get<bool>()) << "nothing left to take";
    // One line for each contact: a target touched twice in one measurement would make more than
    // five.
    EXPECT_EQ(LogLinesStartingWith("touching collider").size(), 5u);
    EXPECT_EQ(LogLinesStartingWith("MeasurementTape finished: shine burst").size(), 1u);
    for (const char* part : {"Shoulders", "Breast", "Waist", "Hip", "Arm"}) {
        const std::string p = std::string("Measurement/") + part;
        EXPECT_FALSE(Shown(Named(p + "Spot"))) << part;
        EXPECT_FALSE(Shown(Named(p + "Scale"))) << part;
        EXPECT_FALSE(Shown(Named(p + "LabelPop/" + part + "Label"))) << part;
        // The scale is hidden by now, but its fill keeps its last value, which shows that it was
        // really drawn out and not just never shown.
        EXPECT_GT(Named(p + "Scale")->GetComponent<engine::TextureWidget>()->fillAmount, 0.8f) << part;
    }
    EXPECT_FALSE(loopChannel().isPlaying());
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
}

// The step relies on the scene's starting visibility and on tweens that wait to be played.
TEST_F(MeasurementScreenTest, OnlyTheFirstMeasurementIsOnShowAtTheStart) {
    game::MeasurementTape& step = tape();
    EXPECT_TRUE(Shown(&step.node()));
    ASSERT_EQ(step.gesture.size(), 5u);
    ASSERT_EQ(step.bodySizeLabels.size(), 5u);
    // Listed in the order of measuring, so that index i means the same measurement here, in the
    // scales, in the gestures and in the labels.
    const std::vector<engine::Node*> spots = {step.container.get(), step.breastContainer.get(),
                                              step.darmyanWalaContainer.get(), step.hipContainer.get(),
                                              step.armContainer.get()};
    const std::vector<engine::Node*> scales = {step.scale.get(), &step.breastScale->node(),
                                               &step.darmyanWalaScale->node(), &step.hipScale->node(),
                                               &step.armScale->node()};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Shown(spots[i]), i == 0) << i;
        EXPECT_EQ(Shown(step.gesture[i].get()), i == 0) << i;
        EXPECT_FALSE(Shown(scales[i])) << i;
        EXPECT_FALSE(Shown(step.bodySizeLabels[i].get())) << i;
        // The tween sits on the label's parent, so the label is scaled along with that node.
        auto* pop = step.bodySizeLabels[i]->parent()->GetComponent<engine::TweenScale>();
        ASSERT_NE(pop, nullptr) << i;
        EXPECT_FALSE(pop->enabled()) << i;
        // All five spots use the same tag, and a drag names its goal by that tag. Each spot must
        // hold exactly one such node, and with one spot on show the goal is clear.
        int targets = 0;
        spots[i]->world().ForEachNode([&](engine::Node& n) {
            if (n.tag == "MeterTape" && n.IsChildOf(*spots[i])) ++targets;
        });
        EXPECT_EQ(targets, 1) << i;
    }
    // Two references to one object: the fill is the widget on the scale's own node.
    EXPECT_EQ(step.scaleFill.get(), step.scale->GetComponent<engine::TextureWidget>());
    const auto moves = step.node().GetComponents<engine::TweenPosition>();
    ASSERT_EQ(moves.size(), 6u) << "the move to target and five strokes";
    for (auto* move : moves) EXPECT_FALSE(move->enabled());
    EXPECT_FALSE(step.rotationTween()->enabled());
    EXPECT_TRUE(step.node().GetComponent<game::ToolController>()->initial_pos_flag);
    ASSERT_NE(step.tapeOnScreen, nullptr);
    ASSERT_NE(step.tapeOnTable, nullptr);
    EXPECT_FALSE(Shown(Named("SkipButton"))) << "first play-through";
    EXPECT_NE(Named("DressGrid"), nullptr);
}

TEST_F(MeasurementScreenTest, ItsStartHidesTheBannerAsksForTheMainMenuAdAndLogsItsScreen) {
    EXPECT_EQ(ReportsOf("Girl Measurement Screen"), 1);
    auto* ads = game::AdvertisementManager::Instance(*world);
    EXPECT_EQ(ads->adsLoop, game::eAdsLoop::MAINMENU);

    engine::Node& adapterNode = world->CreateNode("Banner");
    auto& banner = adapterNode.AddComponent<BannerCounter>();
    ads->bannerAds.emplace_back(&banner);
    // SetUp has already left this at MAINMENU. Putting it back to DEFAULT means that the value
    // checked at the end can come only from the restart.
    ads->adsLoop = game::eAdsLoop::DEFAULT;
    Ok(driver->Click("OnClick"));  // settings fold out, so restart can be reached
    Ok(driver->Wait(0.5));
    // Read after the settings click, so that the difference counts the restart's hides alone.
    const int hidesBefore = banner.hides;
    Ok(driver->Click("OnRefreshButtonclicked"));
    Ok(driver->Wait(0.2));
    EXPECT_EQ(banner.hides, hidesBefore + 1);
    EXPECT_EQ(ads->adsLoop, game::eAdsLoop::MAINMENU);
    EXPECT_EQ(ReportsOf("Girl Measurement Screen"), 2) << "every fresh showing";
}

TEST_F(MeasurementScreenTest, TheSkipButtonShowsFromTheSecondPlayThroughOn) {
    EXPECT_FALSE(Shown(Named("SkipButton")));
    // The play-through made in SetUp counts as the first one, and it has to be remembered across
    // the restart for the button to show.
    Restart();  // the first session ends with the application
    driver = std::make_unique<engine::Driver>(*world);
    Ok(driver->Wait(1.2));  // consent is known: the main menu comes at once
    Play();
    EXPECT_TRUE(Shown(Named("SkipButton")));
}

TEST_F(MeasurementScreenTest, SettingsHomeGoesBackToTheMainMenuMidMeasurementAndSilencesTheTape) {
    // One finished measurement and a second one 2 s under way, so the step is left in the middle
    // of its chain.
    MeasureOnce();
    Ok(driver->Drag("MeasurementTape", "MeterTape"));
    Ok(driver->Wait(2));
    ASSERT_TRUE(loopChannel().isPlaying()) << "the tape sound runs";
    FoldOutSettings();
    Ok(driver->Click("HomeBtnCallBack"));
    Ok(driver->Wait(0.2));
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(nav().CreatedPanel(GameState::SelectionScene), nullptr);
    EXPECT_FALSE(loopChannel().isPlaying());
    // As long as MeasureOnce allows for a whole measurement, so a step still running would have
    // had time to go on.
    Ok(driver->Wait(5));  // the abandoned chain does not come back
    EXPECT_EQ(LogLinesStartingWith("MeasurementTape finished").size(), 0u);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
}

TEST_F(MeasurementScreenTest, SettingsRestartMeasuresFromTheFirstSpotAgain) {
    MeasureOnce();
    MeasureOnce();
    ASSERT_EQ(counter(), 2);
    // A Ref turns false once its node is destroyed, which a plain pointer could not show.
    const engine::Ref<engine::Node> oldTape = &tape().node();
    Ok(driver->Drag("MeasurementTape", "MeterTape"));
    Ok(driver->Wait(2));
    FoldOutSettings();
    Ok(driver->Click("OnRefreshButtonclicked"));
    Ok(driver->Wait(0.2));
    EXPECT_FALSE(oldTape);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
    // Two measurements were done before the restart, so 0 shows that this is the fresh tape and
    // that nothing was carried over.
    EXPECT_EQ(counter(), 0);
    EXPECT_FALSE(loopChannel().isPlaying());
    EXPECT_TRUE(Shown(tape().container.get()));
    EXPECT_FALSE(Shown(tape().breastContainer.get()));

    Ok(driver->Wait(1));  // the fresh tape commits its resting place
    // Goes beyond the look of the fresh panel: its tape can be taken and leads on to the second
    // spot.
    MeasureOnce();
    EXPECT_EQ(counter(), 1);
    EXPECT_TRUE(Shown(tape().breastContainer.get()));
}

}  // namespace
}  // namespace scenetest
