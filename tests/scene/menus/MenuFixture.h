#pragma once
// The start scene on the null services with the shipped settings file, driven in-process through
// the real input path. The selection state is served by a stand-in in-game screen carrying the
// in-game menu, so the menus are tested apart from the sewing screens.
// The audio device records the listener volume at each sound, to tell click-then-mute from
// mute-then-click; a fake banner adapter counts hides.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/services/Audio.h"
#include "game/core/GameManager.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"
#include "game/navigation/PanelTemplate.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/BasicAdNetwork.h"
#include "platform/null/NullServices.h"
#include "platform/null/RecordingAnalyticsClient.h"
#include "scene/MainScene.h"
#include "scene/menus/SettingsMenu.h"
#include "tests/scene/PlaceholderPanel.h"

namespace menustest {

using game::GameState;
using Names = std::vector<std::string>;
using platform::AnalyticsReport;
using Reports = std::vector<AnalyticsReport>;

}  // namespace menustest

namespace platform {
inline void PrintTo(const AnalyticsReport& r, std::ostream* os) {
    *os << "{" << r.kind << " " << r.screenName << r.category << "/" << r.action << "/" << r.label << "/" << r.value
        << "}";
}
}  // namespace platform

namespace menustest {

class VolumeRecordingAudio final : public engine::AudioBackend {
public:
    struct Sound {
        std::string path;
        float masterVolume;  // the listener volume when it started
    };
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume) override {
        if (!clip) return 0;
        plays.push_back({clip->path, master});
        playing.insert(next);
        return next++;
    }
    void Stop(engine::VoiceId voice) override { playing.erase(voice); }
    bool IsPlaying(engine::VoiceId voice) const override { return playing.count(voice) != 0; }
    void SetVolume(engine::VoiceId, float) override {}
    void SetMasterVolume(float volume) override { master = volume; }
    float MasterVolume() const override { return master; }

    std::vector<Sound> plays;
    float master = 1;

private:
    std::set<engine::VoiceId> playing;
    engine::VoiceId next = 1;
};

class BannerCounter final : public game::BasicAdNetwork {
public:
    void HideAd() override { ++hides; }
    int hides = 0;
};

class MenuTest : public ::testing::Test {
protected:
    platform::NullServices null;
    platform::RecordingAnalyticsClient analytics;
    VolumeRecordingAudio audio;
    std::filesystem::path settingsFile = std::filesystem::path(VELMIRA_ASSET_DIR) / "settings.json";
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Driver> driver;
    BannerCounter* banner = nullptr;
    engine::PhotoAlbum* album = nullptr;  // in place of the null services' album when set

    void TearDown() override { Quit(); }

    // Builds the start scene and runs its first frame.
    void Launch() {
        engine::Services s = null.services();
        s.analytics = &analytics;
        s.audio = &audio;
        s.settingsFile = settingsFile;
        if (album) s.album = album;
        world = std::make_unique<engine::World>(s);
        world->LoadScene(scene::BuildMainScene);
        ServeSelectionWithAnInGameScreen();
        AddBannerCounter();
        driver = std::make_unique<engine::Driver>(*world);
        driver->Frames(1);
    }
    // A later launch on the same preference store.
    void Restart() {
        Quit();
        null.prefs.Load();
        Launch();
    }
    void Quit() {
        if (!world) return;
        driver.reset();
        world->Quit();
        world.reset();
    }
    // First run through the consent dialog to the main menu.
    void LaunchAndAgree() {
        Launch();
        Click("OnAgree");
        driver->Wait(1.2);
        ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    }

    void Click(const std::string& handler, const std::string& argument = {}) {
        const nlohmann::json answer = driver->Click(handler, argument);
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    }
    // Answers the grown-ups' gate on top with the right sum, or with one more than it.
    void AnswerGate(bool right) {
        game::BasePanel* gate = Copy(GameState::GrownUpsGatePopup);
        ASSERT_NE(gate, nullptr) << "no gate is open";
        const int sum = gate->GetField("first").get<int>() + gate->GetField("second").get<int>() + (right ? 0 : 1);
        for (const char digit : std::to_string(sum)) Click("OnDigitClicked", std::string(1, digit));
        Click("OnAnswerClicked");
    }
    // True when the click could not reach a button.
    bool Unreachable(const std::string& handler) { return !driver->Click(handler)["ok"].get<bool>(); }

    game::GameNavigationController& nav() { return *game::GameNavigationController::Instance(*world); }
    game::GameManager& gm() { return *game::Singleton<game::GameManager>::Instance(*world); }
    Names Stack() { return nav().stack; }
    game::BasePanel* Copy(GameState g) { return nav().CreatedPanel(g); }
    template <class T>
    T* Panel(GameState g) {
        return dynamic_cast<T*>(Copy(g));
    }
    std::optional<int> PrefInt(const std::string& key) const {
        if (!null.prefs.HasKey(key)) return std::nullopt;
        return null.prefs.GetInt(key, -1);
    }
    // The value on "disk": in the text the store last saved, not in memory.
    std::optional<int> SavedInt(const std::string& key) const {
        if (!null.prefsPersistence->text) return std::nullopt;
        const auto saved = engine::PrefsStore::Parse(*null.prefsPersistence->text);
        if (!saved || saved->count(key) == 0) return std::nullopt;
        const int* value = std::get_if<int>(&saved->find(key)->second);
        return value ? std::optional<int>(*value) : std::nullopt;
    }
    std::string ClickClip() { return game::Singleton<game::SoundManager>::Instance(*world)->buttonClickSound->path; }
    // The listener volume at each button click, in order.
    std::vector<float> ClickVolumes() {
        std::vector<float> volumes;
        const std::string click = ClickClip();
        for (const auto& p : audio.plays)
            if (p.path == click) volumes.push_back(p.masterVolume);
        return volumes;
    }

private:
    void ServeSelectionWithAnInGameScreen() {
        for (const engine::Ref<game::BasePanel>& panel : nav().panels) {
            auto* t = dynamic_cast<game::PanelTemplate*>(panel.get());
            if (!t || t->state != GameState::SelectionScene) continue;
            t->build = [](engine::World& w, engine::Node& parent) -> engine::Node& {
                // A stand-in screen carries the in-game menu.
                return scenetest::BuildPlaceholderPanel(w, parent, GameState::SelectionScene, false);
            };
        }
    }
    void AddBannerCounter() {
        game::AdvertisementManager* ads = game::AdvertisementManager::Instance(*world);
        ASSERT_NE(ads, nullptr);
        banner = &ads->node().AddComponent<BannerCounter>();
        ads->desktopBannerAds.push_back(banner);
    }
};

}  // namespace menustest
