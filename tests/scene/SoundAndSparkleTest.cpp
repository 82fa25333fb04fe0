#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEmitter.h"
#include "game/menus/SoundManager.h"
#include "game/rewards/EmitShineParticles.h"
#include "scene/SoundManifest.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::SoundManager;
using Paths = std::vector<std::string>;

class SoundTest : public SceneTest {
protected:
    void SetUp() override { Launch(); }
    SoundManager& sound() { return *game::Singleton<SoundManager>::Instance(*world); }
    engine::AudioSource& main() { return *sound().mainChannel(); }
    engine::AudioSource& loop() { return *sound().inGameLoopAudioSource; }
    // Joins the two records by voice id: a voice that is still playing contributes the path it was
    // started with. The result follows the order of the playing voices, which the list comparisons
    // below depend on.
    Paths PlayingPaths() const {
        Paths paths;
        for (engine::VoiceId voice : null.audio.PlayingVoices())
            for (const auto& play : null.audio.plays())
                if (play.voice == voice) paths.push_back(play.path);
        return paths;
    }
};

TEST_F(SoundTest, EverySynthClipIsBoundAndTheMenuMusicLoopsFromTheStart) {
    for (const scene::sounds::ClipInfo& clip : scene::sounds::kClips) {
        // The girl's own (GirlLifeTest), the surprise box's (SurpriseBoxTest) and the stitching's
        // (StitchingScreenTest).
        if (clip.field == "giggleSound" || clip.field == "callSound" || clip.field == "needleWarningSound") continue;
        EXPECT_EQ(sound().GetField(clip.field), scene::sounds::ResourcePath(clip)) << clip.field;
    }
    EXPECT_EQ(sound().GetField("buttonClickSound"), "Sounds/ButtonClick");
    EXPECT_EQ(sound().GetField("sweingSound"), "Sounds/SewingLoop");
    EXPECT_EQ(PlayingPaths(), Paths{"Sounds/MenuMusic"});
    EXPECT_TRUE(null.audio.plays().front().loop);
}

TEST_F(SoundTest, ToolSoundsReplaceEachOtherOnTheLoopChannel) {
    sound().PlayTapeSound();
    sound().PlayChalkSound();
    EXPECT_EQ(PlayingPaths(), (Paths{"Sounds/MenuMusic", "Sounds/ChalkLoop"}));
    // The chalk loop is still running here, so the next call has something to stop even though it
    // has no clip to start.
    sound().measuringTapeSound = nullptr;
    sound().PlayTapeSound();  // no clip: the channel stops and stays silent
    EXPECT_FALSE(loop().isPlaying());
    sound().PlaySweingSound();
    sound().StopInGameLoop();
    EXPECT_EQ(PlayingPaths(), Paths{"Sounds/MenuMusic"});
}

TEST_F(SoundTest, EffectsMixOverTheMusicAndBackgroundChangesDoNotRestartIt) {
    sound().PlayButtonClickSound();
    EXPECT_EQ(null.audio.PlayedPaths().back(), "Sounds/ButtonClick");
    EXPECT_TRUE(main().isPlaying());
    // Taken after the button click, so only a start caused by the background change could alter
    // it.
    const std::size_t plays = null.audio.plays().size();
    sound().PlayBackgroundSound();
    EXPECT_EQ(main().clip->path, "Sounds/GameMusic");
    EXPECT_EQ(null.audio.plays().size(), plays);  // nothing started or restarted
}

TEST_F(SoundTest, MuteSilencesTheMainChannelOnly) {
    sound().PlayIroningSound();
    sound().PlayMuteSound();
    EXPECT_FALSE(sound().isSound);
    // The ironing loop and the mute are already behind this count; the muted click must leave it
    // unchanged, and the click after unmuting must raise it by exactly one.
    const std::size_t plays = null.audio.plays().size();
    sound().PlayButtonClickSound();
    EXPECT_EQ(null.audio.plays().size(), plays);
    EXPECT_TRUE(loop().isPlaying());
    EXPECT_FALSE(loop().mute());
    sound().PlayUnMuteSound();
    sound().PlayButtonClickSound();
    EXPECT_EQ(null.audio.plays().size(), plays + 1);
}

TEST_F(SoundTest, TheShineBurstLastsOneSecondFromTheFirstCall) {
    game::EmitShineParticles* shine = game::EmitShineParticles::Instance(*world);
    ASSERT_NE(shine, nullptr);
    auto* emitter = shine->GetComponent<engine::ParticleEmitter>();
    shine->EmitTheParticles();
    Seconds(0.5);
    const std::size_t plays = null.audio.plays().size();
    shine->EmitTheParticles();  // the sound starts again from the beginning
    EXPECT_EQ(null.audio.plays().size(), plays + 1);
    EXPECT_EQ(null.audio.PlayedPaths().back(), "Sounds/DailyBonus");
    EXPECT_EQ(PlayingPaths().back(), "Sounds/DailyBonus");
    EXPECT_EQ(PlayingPaths().size(), 2u);  // music and one burst sound
    // With the first call at 0 s and the second at 0.5 s, the checks fall at 0.95, 1.05 and 1.65
    // s. Emission ending between the first two shows that the second call does not extend the
    // burst.
    Seconds(0.45);
    EXPECT_TRUE(emitter->emitting);
    EXPECT_FALSE(emitter->particles().empty());
    Seconds(0.1);
    EXPECT_FALSE(emitter->emitting);  // the first delayed stop
    Seconds(0.6);
    EXPECT_FALSE(emitter->emitting);
}

TEST_F(SoundTest, APauseLengthensTheBurst) {
    game::EmitShineParticles* shine = game::EmitShineParticles::Instance(*world);
    shine->EmitTheParticles();
    gm().PauseGame();
    // Three paused seconds are well past the one-second burst, so emission can only still be on if
    // the delayed stop does not count paused time.
    Seconds(3);
    EXPECT_TRUE(shine->GetComponent<engine::ParticleEmitter>()->emitting);
    gm().UnPauseGame();
    Seconds(1.1);
    EXPECT_FALSE(shine->GetComponent<engine::ParticleEmitter>()->emitting);
}

}  // namespace
}  // namespace scenetest
