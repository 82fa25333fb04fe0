// The reward context granting its item: unlocked and saved, the open screens told, the
// congratulation pop-up over the screen that asked; with no item only the broadcast and save.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/rewards/RewardUnlocker.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

// Stands for an item screen that refreshes its lock marks when a reward was granted.
class ItemScreen final : public engine::Component {
public:
    std::string_view TypeName() const override { return "ItemScreen"; }
    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("UpdateUiChanges", engine::Fn<&ItemScreen::UpdateUiChanges>);
    }
    void UpdateUiChanges() { ++refreshes; }
    int refreshes = 0;

protected:
    void Describe(engine::Describer& d) override { DescribeMethods(d); }
};

class RewardUnlockerTest : public SceneTest {
protected:
    void SetUp() override {
        Launch();
        screen = &world->CreateNode("Screen").AddComponent<ItemScreen>();
        unlocker = game::Singleton<game::RewardUnlocker>::Instance(*world);
        ASSERT_NE(unlocker, nullptr);
    }
    ItemScreen* screen = nullptr;
    game::RewardUnlocker* unlocker = nullptr;
};

TEST_F(RewardUnlockerTest, GrantsTheItemSavesItAndCongratulates) {
    game::BaseItem* necklace = gm().necklessDictionary.Find("6");
    ASSERT_TRUE(necklace && necklace->isLocked());
    unlocker->SetContext(necklace, nullptr, "Necklace");

    unlocker->RewardUser();

    EXPECT_FALSE(necklace->isLocked());
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_EQ(nav().NavigationStackPeek(), game::GameState::Congratulations);
    null.prefs.Load();  // what is on disk
    EXPECT_EQ(PrefString("6_6"), "False");
    EXPECT_EQ(unlocker->itemToUnlockText, "Necklace");  // kept for the pop-up to read
}

TEST_F(RewardUnlockerTest, WithoutAnItemOnlyTellsTheScreensAndSaves) {
    const game::GameState before = nav().NavigationStackPeek();
    gm().dressDictionary.Find("7")->SetIsLocked(false);  // an unsaved change elsewhere

    unlocker->RewardUser();

    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_EQ(nav().NavigationStackPeek(), before);
    null.prefs.Load();
    EXPECT_EQ(PrefString("7_Dress8"), "False");
}

}  // namespace
}  // namespace scenetest
