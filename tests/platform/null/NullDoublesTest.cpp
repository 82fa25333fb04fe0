/*
 * Tests the in-memory doubles that stand in for real services: a clock moved by hand, a logger
 * that keeps its lines, a full service set and a silent audio backend. Time passes and a one-shot
 * voice ends when the test says so, which keeps results repeatable. Saved preferences stay
 * readable as text, so a second store can be built from them to play a restart.
 */
#include <gtest/gtest.h>

#include "platform/null/ManualClock.h"
#include "platform/null/MemoryLogger.h"
#include "platform/null/NullServices.h"

namespace {

using engine::LogLevel;

TEST(ManualClock, FractionsOfASecondAddUp) {
    platform::ManualClock clock(engine::LocalTime{100});
    // Nine steps make about 0.9 s, so the clock still reads 100. The tenth must carry it to 101,
    // although ten times 0.1 summed as doubles falls just short of 1.
    for (int i = 0; i < 9; ++i) clock.Advance(0.1);
    EXPECT_EQ(clock.Now().seconds, 100);
    clock.Advance(0.1);
    EXPECT_EQ(clock.Now().seconds, 101);
    for (int i = 0; i < 50; ++i) clock.Advance(0.02);
    EXPECT_EQ(clock.Now().seconds, 102);
    clock.Advance(3600 * 25);
    EXPECT_EQ(clock.Now().seconds, 102 + 3600 * 25);
    clock.Set(engine::CivilTime{2024, 3, 5, 14, 7, 9});
    clock.Advance(0.5);
    EXPECT_EQ(engine::TimeText(clock.Now()), "2024-03-05 14:07:09");
}

TEST(MemoryLogger, TakeNewReturnsOnlyLinesSinceTheLastCall) {
    platform::MemoryLogger log;
    log.Log("one");
    log.Error("two");
    EXPECT_EQ(log.TakeNew().size(), 2u);
    // The first call took both lines, so nothing is new until the next one is logged.
    EXPECT_TRUE(log.TakeNew().empty());
    log.Warning("three");
    const std::vector<platform::LogLine> fresh = log.TakeNew();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0], (platform::LogLine{LogLevel::Warning, "three"}));
    // Taking lines does not remove them: all three are still in the full list.
    EXPECT_EQ(log.Lines().size(), 3u);
    // Contains matches part of a text but needs the right level: "tw" is found in the error "two",
    // while "two" is not found among plain log lines.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tw"));
    EXPECT_FALSE(log.Contains(LogLevel::Log, "two"));
}

TEST(NullServices, EveryServiceIsFilledAndPrefsPersistInMemory) {
    platform::NullServices null(7, "/tmp/velmira-data");
    const engine::Services services = null.services();
    EXPECT_TRUE(services.log && services.prefs && services.clock && services.random && services.resources &&
                services.audio && services.urls && services.notifications && services.capture && services.gallery &&
                services.share);
    EXPECT_EQ(services.dataDir, "/tmp/velmira-data");

    services.prefs->SetInt("GAME_RATED", 1);
    ASSERT_TRUE(services.prefs->Save());
    engine::PrefsStore restarted(std::make_unique<platform::MemoryPrefsPersistence>(null.prefsPersistence->text));
    restarted.Load();
    EXPECT_EQ(restarted.GetInt("GAME_RATED"), 1);

    const auto texture = services.resources->LoadTexture("Dress/3");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 100);
    // A name that climbs out with ".." gives null and a warning that quotes it.
    EXPECT_EQ(services.resources->LoadTexture("../Dress/3"), nullptr);
    EXPECT_TRUE(null.log.Contains(LogLevel::Warning, "../Dress/3"));
}

TEST(NullAudioBackend, VoicesPlayUntilStoppedOrFinished) {
    platform::NullAudioBackend audio;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "Sounds/ButtonClick";
    const engine::VoiceId loop = audio.Play(clip, true, 0.5f);
    const engine::VoiceId once = audio.Play(clip, false, 1.0f);
    // The same clip played twice gets two voices, so ending one must leave the other alone.
    EXPECT_NE(loop, once);
    EXPECT_TRUE(audio.IsPlaying(loop) && audio.IsPlaying(once));
    audio.Finish(once);
    EXPECT_FALSE(audio.IsPlaying(once));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    // A null clip gets id 0 and adds nothing to the played paths, which keep one entry for each of
    // the two real plays.
    EXPECT_EQ(audio.Play(nullptr, false, 1.0f), 0u);
    EXPECT_EQ(audio.PlayedPaths(), (std::vector<std::string>{"Sounds/ButtonClick", "Sounds/ButtonClick"}));
}

}  // namespace
