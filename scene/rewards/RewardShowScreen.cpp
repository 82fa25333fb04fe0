// The reward show: the girl twirls through the dresses on a little stage, sparkles fall, a
// waltz plays and a ring counts down. Over every screen and pop-up, and taking every touch.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/rewards/RewardShow.h"
#include "scene/SoundManifest.h"
#include "scene/Toolkit.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

constexpr int kShowDepth = 400;  // over the pop-ups, under the shared sparkles

// She stands on the spotlight at 0.8 of her size: her canvas centre at (960, 500), feet at 888.
constexpr float kGirlScale = 0.8f;
constexpr engine::Vec2 kGirlCentre = {960, 500};
constexpr int kRingSize = 200;  // Rewards/TimerBack and Rewards/TimerFill share the canvas
constexpr engine::Vec2 kRingAt = {1560, 300};
constexpr int kDressCount = 9;
constexpr float kMusicVolume = 0.7f;
constexpr float kSparkleRate = 18;

}  // namespace

engine::Node& BuildRewardShow(engine::World& world, engine::Node& parent) {
    engine::Node& root = world.CreateNode("RewardShow", &parent);
    auto& show = root.AddComponent<game::RewardShow>();

    TouchBlocker(root, {.depth = kShowDepth, .dim = true});
    Picture(root, {.name = "Stage",
                   .path = "Rewards/Stage",
                   .size = {layout::kScreenWidth, layout::kScreenHeight},
                   .depth = kShowDepth + 1});
    Label(root, {.name = "Title",
                 .text = Tr("Twirl time!"),
                 .position = Screen(960, 110),
                 .size = {900, 100},
                 .style = ButtonLabel(76),
                 .depth = kShowDepth + 2});

    // The girl and her dress narrow and widen together: one node, two pictures.
    engine::Node& twirler = ChildAt(root, "Twirler", Screen(kGirlCentre));
    const layout::WornBand& band = layout::kDressBand;
    const int width = static_cast<int>(band.width * kGirlScale);
    const int height = static_cast<int>(band.height * kGirlScale);
    Girl(twirler, {.scale = kGirlScale, .depth = kShowDepth + 10});
    engine::Node& dressNode = twirler.AddChild("Dress");
    dressNode.localPosition = FromHerMiddle(band.middle(), kGirlScale);
    engine::TextureWidget& dress = AddPicture(dressNode, "Dressup/0", {width, height}, kShowDepth + 11);
    show.twirler = &twirler;
    show.dressLayer = &dress;
    for (int key = 0; key < kDressCount; ++key)
        show.dresses.push_back(world.services().resources->LoadTexture("Dressup/" + std::to_string(key)));
    dress.upcoming = show.dresses;  // she twirls through them all

    // Sparkles drift down over her from above the stage lights.
    engine::Node& sparkles = ChildAt(root, "Sparkles", Screen(960, 190));
    auto& emitter = sparkles.AddComponent<engine::ParticleEmitter>();
    emitter.texturePath = std::string(layout::kSparkle);
    emitter.rate = kSparkleRate;
    emitter.speedMin = 0.2f;
    emitter.speedMax = 0.6f;
    emitter.gravity = -0.35f;
    emitter.lifeMin = 1.6f;
    emitter.lifeMax = 2.4f;
    emitter.depth = kShowDepth + 20;
    emitter.Play();

    engine::Node& ring = ChildAt(root, "Ring", Screen(kRingAt));
    Picture(ring,
            {.name = "Back", .path = "Rewards/TimerBack", .size = {kRingSize, kRingSize}, .depth = kShowDepth + 30});
    engine::TextureWidget& fill = AddPicture(ring, "Rewards/TimerFill", {kRingSize, kRingSize}, kShowDepth + 31);
    fill.fillDirection = engine::FillDirection::Radial360;
    show.ring = &fill;
    show.secondsLeftLabel = &Label(
        ring,
        {.name = "SecondsLeft", .text = "8", .size = {120, 90}, .style = BoldCardText(72), .depth = kShowDepth + 32});

    auto& music = root.AddComponent<engine::AudioSource>();
    if (const sounds::ClipInfo* clip = sounds::FindClip("EndGameMusic"))
        music.clip = world.services().resources->LoadAudioClip(sounds::ResourcePath(*clip));
    music.loop = true;
    music.SetVolume(kMusicVolume);
    show.music = &music;
    return root;
}

}  // namespace scene
