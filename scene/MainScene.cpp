#include "scene/MainScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/dressup/CaptureGalleryScreenshot.h"
#include "game/dressup/ShareScreenshot.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"
#include "game/navigation/PanelTemplate.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/rewards/RewardShowAdNetwork.h"
#include "game/rewards/RewardUnlocker.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsClientComponent.h"
#include "game/services/GoogleAnalytics.h"
#include "scene/FabricArt.h"
#include "scene/Layout.h"
#include "scene/ScreenTable.h"
#include "scene/SoundClips.h"
#include "scene/SoundManifest.h"
#include "scene/menus/SettingsMenu.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

constexpr float kMusicVolume = 0.6f;
constexpr float kToolLoopVolume = 0.8f;
constexpr float kSparkleVolume = 0.7f;
constexpr float kSparkleRate = 60;
constexpr engine::Vec3 kSparklePosition = {0, 0.2f, 0};

engine::Node& BuildCamera(engine::World& world) {
    engine::Node& camera = world.CreateNode("Camera");
    camera.tag = "Camera";
    // The live panel copies hang here; they belong to the controller, which outlives scenes.
    camera.dontDestroyOnLoad = true;
    return camera;
}

engine::Node& BuildAnalytics(engine::World& world) {
    engine::Node& node = world.CreateNode("Analytics");
    auto& client = node.AddComponent<game::AnalyticsClientComponent>();
    auto& wrapper = node.AddComponent<game::GoogleAnalytics>();
    wrapper.GAComponent = &client;
    // Both stay off until the player's consent is known.
    client.SetEnabled(false);
    wrapper.SetEnabled(false);
    return node;
}

engine::Node& BuildAdsManager(engine::World& world, const MainSceneOptions& options) {
    engine::Node& node = world.CreateNode("AdsManager");
    auto& ads = node.AddComponent<game::AdvertisementManager>();
    ads.bannerAdPosition = game::eBannerAdPosition::BOTTOM;
    // The desktop has no ad network: no banners and no interstitials, and for rewarded videos
    // the game's own reward show. Without the show the adapter is never ready, so a request
    // ends on the try-later pop-up.
    ads.platform = game::AdvertisementManager::Platform::Desktop;
    auto& show = node.AddComponent<game::RewardShowAdNetwork>();
    if (options.rewardShow) show.buildShow = BuildRewardShow;
    ads.desktopInterstitialAndVideoAds.push_back(&show);
    return node;
}

game::GameManager& BuildGameManager(engine::World& world) {
    engine::Node& node = world.CreateNode("GameManager");
    node.tag = "GameManager";
    auto& gm = node.AddComponent<game::GameManager>();
    engine::Node& playerNode = node.AddChild("Player");
    gm.player = &playerNode.AddComponent<game::Player>();
    AddFabricArt(world, node);
    return gm;
}

void BuildSoundManager(engine::World& world) {
    engine::Node& node = world.CreateNode("SoundManager");
    auto& main = node.AddComponent<engine::AudioSource>();
    main.loop = true;
    main.SetVolume(kMusicVolume);
    engine::Node& loopNode = node.AddChild("InGameLoop");
    auto& loop = loopNode.AddComponent<engine::AudioSource>();
    loop.loop = true;
    loop.SetVolume(kToolLoopVolume);

    auto& sound = node.AddComponent<game::SoundManager>();
    sound.inGameLoopAudioSource = &loop;
    sound.isMultipleSounds = true;  // the menus come first
    const int bound = BindSoundClips(sound, *world.services().resources);
    if (bound == 0) world.log().Warning("SoundManager: no sound clip was found; the game is silent");
}

void BuildNavigation(engine::World& world) {
    engine::Node& node = world.CreateNode("GameNavigationController");
    node.tag = "GameNavigationController";
    auto& nav = node.AddComponent<game::GameNavigationController>();
    nav.mode = game::GameNavigationController::Mode::Prefabs;
    nav.initialState = game::GameState::GDPRConsentPopup;

    // The templates sit under a hidden node: they are never shown, so they never start.
    engine::Node& templates = node.AddChild("Templates");
    templates.SetActive(false);
    for (const Screen& screen : Screens()) {
        engine::Node& t = templates.AddChild(game::GameStateName(screen.state));
        auto& panel = t.AddComponent<game::PanelTemplate>();
        panel.state = screen.state;
        panel.isPopup = screen.isPopup;
        panel.build = screen.Factory();
        nav.panels.push_back(&panel);
    }
}

void BuildShineParticles(engine::World& world) {
    engine::Node& node = world.CreateNode("ShineParticles");
    // Shared by every screen: a step may finish on any of them.
    node.dontDestroyOnLoad = true;
    node.localPosition = kSparklePosition;
    auto& emitter = node.AddComponent<engine::ParticleEmitter>();
    emitter.texturePath = std::string(layout::kSparkle);
    emitter.rate = kSparkleRate;
    emitter.depth = layout::kSparkleDepth;
    auto& audio = node.AddComponent<engine::AudioSource>();
    // The synth has no clip of its own for the burst; the bell sparkle of the bonus fits it.
    if (const sounds::ClipInfo* clip = sounds::FindClip("DailyBonus"))
        audio.clip = world.services().resources->LoadAudioClip(sounds::ResourcePath(*clip));
    audio.SetVolume(kSparkleVolume);
    node.AddComponent<game::EmitShineParticles>();
}

void BuildRewardUnlocker(engine::World& world) {
    engine::Node& node = world.CreateNode("RewardUnlocker");
    node.dontDestroyOnLoad = true;
    node.AddComponent<game::RewardUnlocker>();
}

// The gallery save and the share outlive the final screen: a picture asked for is finished and
// reported after the child has moved on.
void BuildPhotoServices(engine::World& world) {
    engine::Node& node = world.CreateNode("PhotoServices");
    node.AddComponent<game::CaptureGalleryScreenshot>();
    node.AddComponent<game::ShareScreenshot>();
}

}  // namespace

void BuildMainScene(engine::World& world) {
    BuildMainSceneWith(world, {});
}

void BuildMainSceneWith(engine::World& world, const MainSceneOptions& options) {
    // Components wake once the whole scene is in place, with their fields filled.
    engine::World::ConstructionScope scope(world);
    BuildCamera(world);
    BuildGameSettings(world);
    game::GameManager& gm = BuildGameManager(world);
    BuildSoundManager(world);
    BuildNavigation(world);
    gm._adsManager = &BuildAdsManager(world, options);
    gm._analytics = &BuildAnalytics(world);
    BuildShineParticles(world);
    BuildRewardUnlocker(world);
    BuildDailyBonus(world);
    BuildPhotoServices(world);
}

}  // namespace scene
