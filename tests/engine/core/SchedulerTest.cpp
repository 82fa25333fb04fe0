/*
 * Delayed method calls and coroutines share one scheduler per world, and both advance on game
 * time. Each test schedules work through a component, steps the world with Seconds or Frames, then
 * reads the component's record, the event log or the scheduler's counts. Work is held by a time
 * scale of 0 and dropped by cancelling it or destroying its owner.
 */
#include <gtest/gtest.h>

#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

TEST_F(WorldTest, DelayedCallRunsAfterItsGameTimeAndStandsStillWhilePaused) {
    auto& r = AddRecorder(world.CreateNode("n"), "a");
    Frames(1);
    r.Invoke<&Recorder::Tick>(1.0f);
    Seconds(0.5);
    world.time().timeScale = 0;
    Seconds(5);
    EXPECT_EQ(r.counter, 0);
    EXPECT_TRUE(r.IsInvoking("Tick"));
    world.time().timeScale = 1;
    // The 0.5 s before the pause plus this 0.45 s make 0.95 s, still short of the 1 s delay, as
    // the 5 s at time scale 0 count for nothing. The next 0.1 s crosses it.
    Seconds(0.45);
    EXPECT_EQ(r.counter, 0);
    Seconds(0.1);
    EXPECT_EQ(r.counter, 1);
    EXPECT_FALSE(r.IsInvoking("Tick"));
}

TEST_F(WorldTest, DelayedCallRunsOnAHiddenNodeAndDiesWithItsComponent) {
    Node& node = world.CreateNode("n");
    auto& r = AddRecorder(node, "a");
    r.Invoke<&Recorder::Tick>(0.5f);
    node.SetActive(false);
    Seconds(1);
    EXPECT_EQ(r.counter, 1);

    Node& other = world.CreateNode("m");
    auto& s = AddRecorder(other, "b");
    s.Invoke<&Recorder::Tick>(0.5f);
    other.Destroy();
    Seconds(1);  // no crash, nothing ran
    EXPECT_EQ(Only("b:Tick").size(), 0u);
    EXPECT_EQ(null.services().log, &null.log);
}

TEST_F(WorldTest, CancellingANameCancelsEveryPendingCallOfIt) {
    auto& r = AddRecorder(world.CreateNode("n"), "a");
    r.Invoke<&Recorder::Tick>(0.2f);
    r.Invoke<&Recorder::Tick>(0.4f);
    r.InvokeByName("Named", 0.3f);
    // Both pending Tick calls go at once, while the call under the other name stays and runs.
    r.CancelInvoke("Tick");
    Seconds(1);
    EXPECT_EQ(r.counter, 0);
    EXPECT_EQ(Only("Named").size(), 1u);
    r.Invoke<&Recorder::Tick>(0.1f);
    r.InvokeByName("Named", 0.1f);
    r.CancelInvoke();
    Seconds(1);
    EXPECT_EQ(r.counter, 0);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

// A delayed call's name is read from its class's DescribeMethods by the compiler; a method that
// is not in that list has none, and Invoke of it does not build.
static_assert(engine::MethodName<&Recorder::Tick>() == "Tick");
// The lookup gives an empty name for a method outside the list instead of failing to build, so the
// case can be asserted here.
static_assert(engine::detail::FindMethodName<&Recorder::Note>().empty());

TEST_F(WorldTest, ADelayedCallIsKnownByItsDescribedName) {
    auto& r = AddRecorder(world.CreateNode("n"), "a");
    r.Invoke<&Recorder::Tick>(0.5f);
    EXPECT_TRUE(r.IsInvoking("Tick"));
    // The typed forms resolve to the same name as the string form, so the two can be mixed on one
    // call.
    r.CancelInvoke<&Recorder::Tick>();
    EXPECT_FALSE(r.IsInvoking<&Recorder::Tick>());
    Seconds(1);
    EXPECT_EQ(r.counter, 0);
}

TEST_F(WorldTest, InvokingAnUnknownMethodWarnsAndSchedulesNothing) {
    auto& r = AddRecorder(world.CreateNode("n"), "a");
    r.InvokeByName("NoSuchThing", 0.1f);
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "NoSuchThing"));
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

// Leaves a mark after each wait, so a test can tell how far the coroutine has come. The first mark
// holds the frame count: "begin@0" shows that the body runs up to its first wait inside
// StartCoroutine.
struct Sequencer : engine::Component {
    std::string_view TypeName() const override { return "Sequencer"; }
    std::vector<std::string> steps;
    engine::Task Run() {
        steps.push_back("begin@" + std::to_string(world().time().frameCount));
        co_await engine::WaitForSeconds{0.5f};
        steps.push_back("half");
        co_await engine::WaitForEndOfFrame{};
        steps.push_back("eof");
        co_await engine::WaitForSeconds{0.5f};
        steps.push_back("end");
    }
};

TEST_F(WorldTest, TimedSequenceWaitsGameTimeAndEndsWithItsComponent) {
    Node& node = world.CreateNode("n");
    auto& seq = node.AddComponent<Sequencer>();
    seq.StartCoroutine(seq.Run());
    EXPECT_EQ(seq.steps.size(), 1u);
    Seconds(0.52);
    // 0.52 s passes the first 0.5 s wait and the end of that frame; the second 0.5 s wait is then
    // still open.
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin@0", "half", "eof"}));
    world.time().timeScale = 0;
    Seconds(2);
    EXPECT_EQ(seq.steps.size(), 3u);
    world.time().timeScale = 1;
    Seconds(0.6);
    EXPECT_EQ(seq.steps.back(), "end");
    EXPECT_EQ(world.scheduler().routineCount(), 0u);

    auto& again = world.CreateNode("m").AddComponent<Sequencer>();
    again.StartCoroutine(again.Run());
    // Destroyed during its first wait, so the coroutine must go with the component and not resume
    // on a dead object.
    again.node().Destroy();
    Seconds(1);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace enginetest
