#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

using Events = std::vector<std::string>;

TEST_F(WorldTest, EntryPointsRunInTheStatedOrder) {
    Node& node = world.CreateNode("n");
    AddRecorder(node, "a");
    // No frame has run yet: both calls happen inside AddComponent.
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable"}));
    events.clear();
    Frames(1);
    // One 60 Hz frame is less than a 0.02 s physics step, so no FixedUpdate yet.
    EXPECT_EQ(events, (Events{"a:Start", "a:Update", "a:LateUpdate"}));
    events.clear();
    Frames(1);
    // Two frames make 0.033 s, enough for one 0.02 s physics step, and it runs ahead of Update.
    // Start does not come again.
    EXPECT_EQ(events, (Events{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// Builds a node with a recorder in its Update, as a button handler builds a pushed screen.
class Spawner final : public engine::Component {
public:
    std::string_view TypeName() const override { return "Spawner"; }
    std::function<void()> spawn;

protected:
    void Update() override {
        // The member is emptied before the call, so the function runs once, and it could set a new
        // one while running.
        if (spawn) std::exchange(spawn, nullptr)();
    }
};

TEST_F(WorldTest, WhatAFrameCreatesStartsBeforeTheFrameIsDrawnAndUpdatesFromTheNext) {
    auto& spawner = world.CreateNode("spawner").AddComponent<Spawner>();
    spawner.spawn = [this] { AddRecorder(world.CreateNode("n"), "a"); };
    Frames(1);
    // Start already runs in the creating frame, but Update and LateUpdate do not.
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable", "a:Start"}));
    events.clear();
    Frames(1);
    EXPECT_EQ(events, (Events{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(WorldTest, ConstructionScopeDefersAwakeUntilTheBuilderIsDone) {
    {
        engine::World::ConstructionScope scope(world);
        Node& root = world.CreateNode("root");
        auto& r = AddRecorder(root, "a");
        // Set before Awake has run, which is the point of the scope: a builder can finish its
        // fields first.
        r.counter = 7;
        AddRecorder(root.AddChild("child"), "b");
        EXPECT_TRUE(events.empty());
    }
    // Each component is woken and enabled as a pair, parent before child, rather than all Awakes
    // coming first.
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(WorldTest, HiddenNodeWakesWhenShownAndStartsOnceBeforeItsFirstUpdate) {
    Node& node = world.CreateNode("n");
    // Hidden before the recorder is added, so even Awake has to wait.
    node.SetActive(false);
    auto& r = AddRecorder(node, "a");
    Frames(2);
    EXPECT_TRUE(events.empty());
    node.SetActive(true);
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable"}));
    Frames(1);
    // Hiding and showing again repeats OnDisable and OnEnable, but not Awake or Start.
    node.SetActive(false);
    node.SetActive(true);
    Frames(1);
    EXPECT_EQ(Only("Start").size(), 1u);
    EXPECT_EQ(Only("OnDisable").size(), 1u);
    EXPECT_EQ(Only("OnEnable").size(), 2u);
    r.SetEnabled(false);
    events.clear();
    Frames(2);
    // The search text also matches LateUpdate and FixedUpdate, so this rules out all three for a
    // disabled component.
    EXPECT_TRUE(Only("Update").empty());
}

TEST_F(WorldTest, DisabledComponentIsAwokenButNotStarted) {
    {
        // Without the scope, AddComponent would enable the recorder before SetEnabled(false) could
        // reach it.
        engine::World::ConstructionScope scope(world);
        AddRecorder(world.CreateNode("n"), "a").SetEnabled(false);
    }
    Frames(2);
    EXPECT_EQ(events, (Events{"a:Awake"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Node& parent = world.CreateNode("parent");
    Node& child = parent.AddChild("child");
    AddRecorder(child, "c");
    // A Ref does not keep its node alive; it turns false once the node is gone, which makes the
    // destruction observable.
    engine::Ref<Node> ref(child);
    Frames(1);
    events.clear();

    struct Killer : engine::Component {
        std::string_view TypeName() const override { return "Killer"; }
        engine::Ref<Node> victim;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            victim->Destroy();
            // Read straight after Destroy, in the same Update: the reference still holds, since
            // removal waits for the end of the frame.
            seenAliveAfterDestroy = static_cast<bool>(victim);
            victim = nullptr;
        }
    };
    auto& killer = world.CreateNode("k").AddComponent<Killer>();
    // The parent is destroyed, but the child is the one watched, so the test also shows that
    // children go with it.
    killer.victim = parent;
    Frames(2);
    EXPECT_TRUE(killer.seenAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Find("parent"), nullptr);
    // The child's last frame ran Start/Update before the destroy, then OnDisable, OnDestroy.
    ASSERT_GE(events.size(), 2u);
    // The size check above guards this index: with fewer than two events the unsigned subtraction
    // would wrap around.
    EXPECT_EQ(events[events.size() - 2], "c:OnDisable");
    EXPECT_EQ(events.back(), "c:OnDestroy");
}

TEST_F(WorldTest, LoadSceneKeepsOnlyNodesMarkedToSurvive) {
    Node& keep = world.CreateNode("keep");
    keep.dontDestroyOnLoad = true;
    world.CreateNode("old");
    // No frame is running, so the change of scene is complete when the call returns and can be
    // checked without a step.
    world.LoadScene([](engine::World& w) { w.CreateNode("new"); });
    EXPECT_NE(world.Find("keep"), nullptr);
    EXPECT_EQ(world.Find("old"), nullptr);
    EXPECT_NE(world.Find("new"), nullptr);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPlacement) {
    Node& a = world.CreateNode("a");
    a.localPosition = {1, 2, 0};
    a.SetLocalEulerAngles({0, 0, 90});
    a.localScale = {2, 2, 1};
    Node& b = world.CreateNode("b");
    b.localPosition = {0.5f, 0.25f, 0};
    b.SetParent(&a);
    engine::Vec3 p = b.position();
    EXPECT_NEAR(p.x, 0.5f, 1e-5);
    EXPECT_NEAR(p.y, 0.25f, 1e-5);
    // The parent's scale of 2 is cancelled by a local scale of 1 / 2 = 0.5, so the world size is
    // kept as well.
    EXPECT_NEAR(b.localScale.x, 0.5f, 1e-5);
    // Back out again: still in the same place.
    b.SetParent(nullptr);
    EXPECT_NEAR(b.localPosition.x, 0.5f, 1e-5);
    EXPECT_NEAR(b.localPosition.y, 0.25f, 1e-5);
}

// Plain components (no Update of their own) between them, started in another order than they
// were made: the updates still run in creation order, frame after frame.
class Quiet final : public engine::Component {
public:
    std::string_view TypeName() const override { return "Quiet"; }
};

TEST_F(WorldTest, UpdatesRunInCreationOrderWhateverOrderTheComponentsStartedIn) {
    Node& first = world.CreateNode("first");
    first.SetActive(false);
    AddRecorder(first, "first");
    world.CreateNode("plain").AddComponent<Quiet>();
    Node& second = world.CreateNode("second");
    AddRecorder(second, "second");
    Node& third = world.CreateNode("third");
    Recorder& late = AddRecorder(third, "third");
    late.SetEnabled(false);
    Frames(2);
    first.SetActive(true);
    late.SetEnabled(true);
    Frames(1);
    events.clear();
    Frames(2);
    EXPECT_EQ(Only(":Update"), (std::vector<std::string>{"first:Update", "second:Update", "third:Update",
                                                         "first:Update", "second:Update", "third:Update"}));
}

TEST(MathTest, EulerAnglesRoundTrip) {
    for (engine::Vec3 e :
         {engine::Vec3{10, 20, 30}, engine::Vec3{0, 180, 0}, engine::Vec3{350, 45, 270}, engine::Vec3{0, 0, 0}}) {
        engine::Quat q = engine::Quat::Euler(e);
        engine::Quat back = engine::Quat::Euler(q.EulerAngles());
        float dot = q.x * back.x + q.y * back.y + q.z * back.z + q.w * back.w;
        EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
    // A half turn about y mirrors x.
    engine::Vec3 v = engine::Quat::Euler({0, 180, 0}).Rotate({1, 0, 0});
    EXPECT_NEAR(v.x, -1, 1e-5);
}

TEST_F(WorldTest, BroadcastReachesShownNodesOnly) {
    auto& shown = AddRecorder(world.CreateNode("shown"), "s");
    Node& hidden = world.CreateNode("hidden");
    auto& h = AddRecorder(hidden, "h");
    // Hidden after it was woken, so it is a live component that the broadcast has to pass over.
    hidden.SetActive(false);
    events.clear();
    world.Broadcast("Named", "hello");
    EXPECT_EQ(events, (Events{"s:Named(hello)"}));
    (void)shown;
    (void)h;
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

TEST_F(WorldTest, LoadingASceneOutsideAFrameReplacesManyRootsSafely) {
    for (int i = 0; i < 20; ++i) AddRecorder(world.CreateNode("old" + std::to_string(i)), "o");
    world.LoadScene([](engine::World& w) { w.CreateNode("new"); });
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots().front()->name(), "new");
    // All twenty are already destroyed when LoadScene returns, with no frame stepped.
    EXPECT_EQ(Only("OnDestroy").size(), 20u);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

struct SelfDestroyer : engine::Component {
    std::string_view TypeName() const override { return "SelfDestroyer"; }
    int enables = 0;

protected:
    // Destroys the node from inside its own waking, so OnEnable must not follow.
    void Awake() override { node().Destroy(); }
    void OnEnable() override { ++enables; }
};

TEST_F(WorldTest, AComponentThatDestroysItsNodeInAwakeIsGoneAfterTheFrame) {
    auto& first = world.CreateNode("a").AddComponent<SelfDestroyer>();
    EXPECT_EQ(first.enables, 0);  // destroyed before it could be enabled, still readable
    engine::Ref<SelfDestroyer> ref(first);
    {
        // Repeats the case with waking delayed to the end of the scope, where the engine itself
        // works through the new components.
        engine::World::ConstructionScope scope(world);
        world.CreateNode("b").AddComponent<SelfDestroyer>();
    }
    // Searches already skip a node marked for destruction, although the reference below shows that
    // its memory is still there.
    EXPECT_EQ(world.FindObjectOfType<SelfDestroyer>(), nullptr);
    EXPECT_TRUE(ref);
    // The end of this frame removes both nodes; the reference named first must not be used from
    // here on.
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace enginetest
