// Reaching a screen as the benchmark rows do, on the start scene in-process: the screen comes
// settled, a pop-up opened over it may stay, and a screen other than the one asked for is
// reported with the screen found.
#include "app/play/Reach.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/play/Child.h"
#include "engine/driver/Driver.h"
#include "engine/tween/Tween.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;

class ReachTest : public SceneTest {
protected:
    void SetUp() override {
        Launch();
        driver = std::make_unique<engine::Driver>(*world);
        child = std::make_unique<play::Child>(*driver, *world);
    }
    std::unique_ptr<engine::Driver> driver;
    std::unique_ptr<play::Child> child;
};

bool OneShotTweenPlaying(const engine::World& world) {
    for (const engine::Tween* tween : world.FindObjectsOfType<engine::Tween>())
        if (tween->style == engine::TweenStyle::Once && tween->isActiveAndEnabled()) return true;
    return false;
}

TEST_F(ReachTest, TheScreenComesSettled) {
    play::ReachSettled(*child, {GameState::DressSelection});
    EXPECT_EQ(child->Top(), GameState::DressSelection);
    EXPECT_FALSE(OneShotTweenPlaying(*world)) << "its entrance is over";
    // The consent, the main menu and the dress choice each settled before the wait's bound.
    EXPECT_LT(child->Now(), 3 * play::kSettleSeconds);
}

TEST_F(ReachTest, APopupItsStepsOpenedOverTheScreenMayStay) {
    const play::Steps offer = [](play::Child& c) {
        c.Do("click OnButtonClicked 6");  // a locked dress
        c.WaitForTop(GameState::WatchVideoPopUp);
    };
    play::ReachSettled(*child, {GameState::DressSelection, {offer}});
    EXPECT_EQ(child->Top(), GameState::WatchVideoPopUp);
}

TEST_F(ReachTest, AStepThatLeavesTheScreenIsReportedWithTheScreenFound) {
    const play::Steps leave = [](play::Child& c) { c.Do("push DressSelection"); };
    try {
        play::ReachSettled(*child, {GameState::GamePlayPanel, {leave}});
        FAIL() << "reached";
    } catch (const play::Stuck& stuck) {
        EXPECT_EQ(stuck.screen, "DressSelection");
        EXPECT_EQ(stuck.reason, "the screen is DressSelection, not GamePlayPanel");
    }
}

}  // namespace
}  // namespace scenetest
