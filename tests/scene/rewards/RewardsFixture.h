#pragma once
// The start scene with consent already given (a returning player lands on the main menu),
// driven in-process through the real input path, with the reward context at hand. Offer fills
// the context the way an item screen does for a catalogue item and opens the watch pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/driver/Driver.h"
#include "game/rewards/CatalogueItem.h"
#include "game/rewards/RewardUnlocker.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {

using game::GameState;
using Names = std::vector<std::string>;

// Stands for an open item screen: counts the lock-mark refreshes a granted reward asks for.
class RefreshCounter final : public engine::Component {
public:
    std::string_view TypeName() const override { return "RefreshCounter"; }
    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("UpdateUiChanges", engine::Fn<&RefreshCounter::UpdateUiChanges>);
    }
    void UpdateUiChanges() { ++refreshes; }
    int refreshes = 0;

protected:
    void Describe(engine::Describer& d) override { DescribeMethods(d); }
};

class RewardsTest : public SceneTest {
protected:
    std::unique_ptr<engine::Driver> driver;

    void TearDown() override { driver.reset(); }

    // A launch of a player who agreed before: the main menu is on top.
    void LaunchAgreed() {
        null.prefs.SetInt("ADS_ENABLED", 1);
        driver.reset();
        Launch();
        driver = std::make_unique<engine::Driver>(*world);
        Frames(1);
        ASSERT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    }
    // A later launch on the same store, the clock moved on by `hours`.
    void RelaunchAfterHours(double hours) {
        driver.reset();
        world->Quit();
        world.reset();
        null.prefs.Load();
        null.clock.Set(engine::LocalTime{null.clock.Now().seconds + static_cast<std::int64_t>(hours * 3600)});
        LaunchAgreed();
    }

    game::RewardUnlocker& context() { return *game::Singleton<game::RewardUnlocker>::Instance(*world); }
    void Offer(const game::CatalogueItem& item) {
        context().SetContext(item.Find(gm()), null.resources.LoadTexture(item.CongratzPath()),
                             std::string(item.Caption()));
        nav().PushPanel(GameState::WatchVideoPopUp);
        Frames(1);
    }
    static void Ok(const nlohmann::json& answer) { ASSERT_TRUE(answer.value("ok", false)) << answer.dump(); }
    void Click(const std::string& handler) { Ok(driver->Click(handler)); }

    template <class T>
    T* Panel(GameState g) {
        return dynamic_cast<T*>(nav().CreatedPanel(g));
    }
    // A value on "disk": in the text the store last saved, not in memory.
    template <class T>
    std::optional<T> Saved(std::string_view key) const {
        if (!null.prefsPersistence->text) return std::nullopt;
        const auto saved = engine::PrefsStore::Parse(*null.prefsPersistence->text);
        if (!saved) return std::nullopt;
        const auto it = saved->find(key);
        if (it == saved->end()) return std::nullopt;
        const T* value = std::get_if<T>(&it->second);
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    std::optional<std::string> SavedString(std::string_view key) const { return Saved<std::string>(key); }
    std::optional<int> SavedInt(std::string_view key) const { return Saved<int>(key); }
};

}  // namespace scenetest
