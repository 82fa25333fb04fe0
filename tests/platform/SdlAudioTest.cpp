// The SDL_mixer backend on SDL's dummy audio driver: voices, loops, volumes, bad clips and the
// no-device fallback. Nothing here waits for a clip to end (no timing assertions).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "platform/sdl/SdlAudio.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

// A 16-bit mono PCM WAV of a soft sine, long enough to still play while the test looks.
std::string SineWav(double seconds = 5.0, int rate = 44100) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string wav;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(char(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i) wav.push_back(char(v >> (8 * i)));
    };
    wav += "RIFF";
    u32(36 + frames * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
    return wav;
}

class SdlAudioTest : public testing::Test {
protected:
    // The headless drivers must be chosen before Open, which is when the audio device is opened.
    // The fatal assertion keeps a test body from running with a null backend.
    void SetUp() override {
        UseHeadlessSdlDrivers();
        WriteBytes(folder.path() / "Tone.wav", SineWav());
        audio = platform::SdlAudio::Open(log);
        ASSERT_NE(audio, nullptr) << log.Text();
    }
    // Builds a clip from its path alone without looking at the disk, so a test can also ask for a
    // file that does not exist.
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{name, folder.path() / name});
    }

    // Members are destroyed in reverse order: the backend goes first, while the logger it was
    // opened with and the clip folder still exist.
    TempFolder folder;
    platform::MemoryLogger log;
    std::unique_ptr<platform::SdlAudio> audio;
};

TEST_F(SdlAudioTest, VoicesPlayAndStopEachOnTheirOwn) {
    const auto tone = Clip("Tone.wav");
    const engine::VoiceId music = audio->Play(tone, /*loop*/ true, 1.0f);
    const engine::VoiceId effect = audio->Play(tone, /*loop*/ false, 0.5f);
    // Zero is what Play returns when nothing plays, so it can never name a real voice.
    ASSERT_NE(music, 0u);
    ASSERT_NE(effect, 0u);
    EXPECT_NE(music, effect);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(effect));

    audio->Stop(effect);
    EXPECT_FALSE(audio->IsPlaying(effect));
    EXPECT_TRUE(audio->IsPlaying(music)) << "a one-shot stopping leaves the music on";

    // The stopped voice's channel may be reused; the old id must not reach the new voice.
    const engine::VoiceId next = audio->Play(tone, false, 1.0f);
    audio->Stop(effect);
    audio->SetVolume(effect, 0.0f);
    EXPECT_TRUE(audio->IsPlaying(next));
    EXPECT_FALSE(audio->IsPlaying(effect));
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsStillAllPlay) {
    const auto tone = Clip("Tone.wav");
    std::set<engine::VoiceId> voices;
    // Looping keeps the early voices alive until the last one has started. The set drops duplicate
    // ids, so a size of 24 also proves that no id was handed out twice.
    for (int i = 0; i < 24; ++i) voices.insert(audio->Play(tone, true, 0.1f));
    EXPECT_EQ(voices.size(), 24u);
    EXPECT_EQ(voices.count(0), 0u);
    for (engine::VoiceId v : voices) EXPECT_TRUE(audio->IsPlaying(v));
    EXPECT_GE(audio->channelCount(), 24);
}

TEST_F(SdlAudioTest, MasterVolumeRoundTripsAndDrivesTheMixer) {
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    audio->SetMasterVolume(0.25f);
    EXPECT_EQ(audio->MasterVolume(), 0.25f);
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
    // A volume of -1 asks the mixer without changing anything. A quarter of its 128 steps is 32.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
#endif
    // Values outside 0..1 are clamped and not refused: 3 reads back as 1, and -1 as 0.
    audio->SetMasterVolume(3.0f);
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    audio->SetMasterVolume(-1.0f);
    EXPECT_EQ(audio->MasterVolume(), 0.0f);
}

TEST_F(SdlAudioTest, UndecodableOrMissingClipsPlayNothingAndWarnOncePerFile) {
    WriteBytes(folder.path() / "Noise.wav", "RIFF and nothing else");
    // Six failed plays of two files must leave two warnings, so a failure is remembered by file
    // and not by clip object, which is new on each call. The null clip below adds no warning.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->Play(Clip("Noise.wav"), false, 1.0f), 0u);
        EXPECT_EQ(audio->Play(Clip("Absent.wav"), true, 1.0f), 0u);
    }
    EXPECT_EQ(audio->Play(nullptr, false, 1.0f), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Noise.wav"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Absent.wav"));
    EXPECT_FALSE(audio->IsPlaying(0));
}

TEST(SdlAudioOpenTest, NoDeviceMeansNoBackendAndOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The environment belongs to the whole process, so the dummy driver is put back right after
    // Open, before a fatal assertion could leave the test early.
    platform::MemoryLogger log;
    EXPECT_EQ(platform::SdlAudio::Open(log), nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the reason in the brackets may vary.
    EXPECT_EQ(log.Lines()[0].message.rfind("No audio device: the game runs silent (", 0), 0u) << log.Text();
}

}  // namespace
}  // namespace velmira_test
