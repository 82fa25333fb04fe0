#include <gtest/gtest.h>

#include "engine/input/DragObject.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

using Events = std::vector<std::string>;

class InputTest : public WorldTest {
protected:
    // What the pointer caused, without the per-frame calls.
    Events Pointer() const {
        // Each kind is searched with its leading colon, so a label that merely contains such a
        // word is not taken for an event.
        Events out;
        for (auto& e : events)
            for (const char* kind : {":Press", ":Release", ":Click", ":Named"})
                if (e.find(kind) != std::string::npos) out.push_back(e);
        return out;
    }
    engine::Vec2 Screen(engine::Vec2 w) const { return world.viewport.WorldToScreen(w); }
    // The frame between down and up puts press and release in different frames, as with a real
    // finger.
    void Tap(engine::Vec2 w) {
        world.input().PointerDown(Screen(w));
        Frames(1);
        world.input().PointerUp(Screen(w));
        Frames(1);
    }
    // The recorder's label is the node's name, so an event tells directly which node was hit.
    Node& Touchable(const std::string& name, int depth, engine::Vec3 size = {0.4f, 0.4f, 0}) {
        Node& n = world.CreateNode(name);
        n.AddComponent<engine::TextureWidget>().depth = depth;
        Box(n, size);
        AddRecorder(n, name);
        return n;
    }
};

TEST_F(InputTest, TouchGoesToTheFrontMostColliderByDepthThenTreeOrder) {
    Touchable("back", 5);
    Touchable("front", 9);
    Touchable("sameDepthEarlier", 9);
    Frames(1);
    events.clear();
    Tap({0, 0});
    // Equal depth: the later node in tree order draws on top and takes the touch.
    EXPECT_EQ(Pointer(), (Events{"sameDepthEarlier:Press", "sameDepthEarlier:Release", "sameDepthEarlier:Click"}));
}

TEST_F(InputTest, DisabledColliderAndHiddenNodeGetNoPress) {
    Node& below = Touchable("below", 1);
    Node& top = Touchable("top", 2);
    // Only the collider goes off; the node stays shown, and the touch must fall through to the one
    // below.
    top.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Frames(1);
    events.clear();
    Tap({0, 0});
    EXPECT_EQ(Pointer(), (Events{"below:Press", "below:Release", "below:Click"}));
    below.SetActive(false);
    events.clear();
    // With the lower node hidden and the upper collider still off, nothing is left to hit.
    Tap({0, 0});
    EXPECT_TRUE(Pointer().empty());
}

TEST_F(InputTest, DragMovesTheNodeWithTheFingerAndIsNotAClick) {
    Node& tool = Touchable("tool", 1, {0.2f, 0.2f, 0});
    auto& drag = tool.AddComponent<engine::DragObject>();
    Frames(1);
    events.clear();
    world.input().PointerDown(Screen({0, 0}));
    Frames(1);
    world.input().PointerMove(Screen({0.3f, -0.2f}));
    Frames(1);
    EXPECT_NEAR(tool.position().x, 0.3f, 1e-4);
    EXPECT_NEAR(tool.position().y, -0.2f, 1e-4);
    // Disabled in the middle of a drag: the finger goes on to 0.6 but the node stays at 0.3.
    drag.SetEnabled(false);
    world.input().PointerMove(Screen({0.6f, -0.2f}));
    Frames(1);
    EXPECT_NEAR(tool.position().x, 0.3f, 1e-4);  // pinned
    world.input().PointerUp(Screen({0.6f, -0.2f}));
    Frames(1);
    // The finger went down and came up on the same node, yet the movement in between rules out a
    // Click.
    EXPECT_EQ(Pointer(), (Events{"tool:Press", "tool:Release"}));
}

// A press on one node steers another: the marker takes only part of the sideways movement.
TEST_F(InputTest, DragCanMoveAnotherNodeByPartOfTheFingersMovement) {
    Node& handle = Touchable("handle", 1, {0.2f, 0.2f, 0});
    Node& marker = world.CreateNode("marker");
    marker.localPosition = {0.1f, 0.5f, 0};
    auto& drag = handle.AddComponent<engine::DragObject>();
    drag.target = &marker;
    drag.dragMovement = {0.5f, 0, 0};
    Frames(1);
    world.input().PointerDown(Screen({0, 0}));
    Frames(1);
    world.input().PointerMove(Screen({0.4f, -0.3f}));
    Frames(1);
    EXPECT_NEAR(marker.position().x, 0.3f, 1e-4);
    EXPECT_NEAR(marker.position().y, 0.5f, 1e-4);
    EXPECT_EQ(handle.position(), engine::Vec3{});
}

TEST_F(InputTest, EventTriggerCallsItsPressAndReleaseHandlers) {
    Node& panel = world.CreateNode("panel");
    auto& handler = AddRecorder(panel, "panel");
    Node& cloth = Touchable("cloth", 1);
    auto& trigger = cloth.AddComponent<engine::EventTrigger>();
    trigger.onPress.push_back(engine::Bind<&enginetest::Recorder::Named>(handler, "down"));
    trigger.onRelease.push_back(engine::Bind<&enginetest::Recorder::Named>(handler, "up"));
    Frames(1);
    events.clear();
    Tap({0, 0});
    EXPECT_EQ(Only("panel:Named"), (Events{"panel:Named(down)", "panel:Named(up)"}));
    trigger.SetEnabled(false);
    events.clear();
    Tap({0, 0});
    EXPECT_TRUE(Only("panel:Named").empty());
}

// A tool taken while its container still slides in stays under the finger, held or moving.
TEST_F(InputTest, ADraggedNodeStaysUnderTheFingerWhileItsParentMoves) {
    Node& box = world.CreateNode("box");
    Node& tool = box.AddChild("tool");
    tool.AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0};
    auto& drag = tool.AddComponent<engine::DragObject>();
    Frames(1);
    world.input().PointerDown(Screen({0, 0}));
    Frames(1);
    // The parent moves by 0.5 with no pointer event, so the tool's local position has to make up
    // for it to stay at 0.
    box.localPosition = {0.5f, 0, 0};
    Frames(1);
    EXPECT_NEAR(tool.position().x, 0, 1e-4) << "held still";
    world.input().PointerMove(Screen({0.3f, 0.1f}));
    box.localPosition = {0.8f, 0, 0};
    Frames(1);
    EXPECT_NEAR(tool.position().x, 0.3f, 1e-4);
    EXPECT_NEAR(tool.position().y, 0.1f, 1e-4);

    // Pinned while disabled; enabled again, it follows the finger from where it stands.
    drag.SetEnabled(false);
    tool.SetPosition({-0.4f, 0, 0});
    // Moved while the drag is off, so this step must not be added later.
    world.input().PointerMove(Screen({0.5f, 0.1f}));
    Frames(1);
    drag.SetEnabled(true);
    world.input().PointerMove(Screen({0.6f, 0.1f}));
    Frames(1);
    // Only the finger's step after enabling counts: -0.4 + (0.6 - 0.5) = -0.3. The node does not
    // jump to the finger at 0.6.
    EXPECT_NEAR(tool.position().x, -0.3f, 1e-4);
    world.input().PointerUp(Screen({0.6f, 0.1f}));
    box.localPosition = {0, 0, 0};
    Frames(1);
    // The parent went from 0.8 back to 0 after the release, so the tool shifts with it: -0.3 - 0.8
    // = -1.1.
    EXPECT_NEAR(tool.position().x, -1.1f, 1e-4) << "let go, it goes with its parent";
}

TEST_F(InputTest, ButtonCallsItsHandlerByNameWithTheArgumentAndNotWhenDisabled) {
    Node& panel = world.CreateNode("panel");
    auto& handler = AddRecorder(panel, "panel");
    // This node has a Recorder of its own, labelled "button"; the handler is the one labelled
    // "panel", which is why the checks search for "panel:Named".
    Node& b = Touchable("button", 3);
    auto& button = b.AddComponent<engine::Button>();
    button.Bind<&enginetest::Recorder::Named>(handler, "3");
    Frames(1);
    events.clear();
    Tap({0, 0});
    EXPECT_EQ(Only("panel:Named"), (Events{"panel:Named(3)"}));
    // Method name and argument must both match, so buttons sharing a handler can be told apart.
    EXPECT_TRUE(button.BindsHandler("Named", "3"));
    EXPECT_FALSE(button.BindsHandler("Named", "4"));
    button.SetIsEnabled(false);
    events.clear();
    Tap({0, 0});
    EXPECT_TRUE(Only("panel:Named").empty());
}

// A repeating button acts as the finger goes down and again at its rate while it stays down; a
// tap, even a slow one, is one action, and nothing follows the release.
TEST_F(InputTest, AHeldRepeatingButtonActsAtASteadyRateAndATapActsOnce) {
    Node& panel = world.CreateNode("panel");
    auto& handler = AddRecorder(panel, "panel");
    Node& b = Touchable("arrow", 3);
    auto& button = b.AddComponent<engine::Button>();
    button.Bind<&enginetest::Recorder::Named>(handler, "step");
    button.repeatDelaySeconds = 0.4f;
    button.repeatEverySeconds = 0.3f;
    Frames(1);
    const auto steps = [&] { return Only("panel:Named(step)").size(); };

    Tap({0, 0});
    EXPECT_EQ(steps(), 1u);
    world.input().PointerDown(Screen({0, 0}));
    Frames(1);
    EXPECT_EQ(steps(), 2u) << "acts as the finger goes down";
    Frames(20);  // a slow tap, a third of a second
    world.input().PointerUp(Screen({0, 0}));
    Frames(1);
    EXPECT_EQ(steps(), 2u) << "a slow tap is one action, and the release adds none";

    // Held 1.2 s: at once, then after 0.4 s, 0.7 s and 1.0 s.
    events.clear();
    world.input().PointerDown(Screen({0, 0}));
    Frames(72);
    EXPECT_EQ(steps(), 4u);
    world.input().PointerUp(Screen({0, 0}));
    Frames(60);
    EXPECT_EQ(steps(), 4u) << "let go, it stops";

    // Switched off under the finger, it stops too.
    events.clear();
    world.input().PointerDown(Screen({0, 0}));
    Frames(1);
    button.SetIsEnabled(false);
    Frames(60);
    world.input().PointerUp(Screen({0, 0}));
    Frames(1);
    EXPECT_EQ(steps(), 1u);
}

TEST_F(InputTest, BackKeyIsSeenDuringTheFrameItArrives) {
    struct BackWatcher : engine::Component {
        std::string_view TypeName() const override { return "BackWatcher"; }
        int seen = 0;
        // Adds up every frame that reports the key. It is never released here, so a held state
        // would count 3 over three frames; 1 shows that only the arrival is reported.
        void Update() override { seen += world().input().GetKeyDown(engine::kKeyBack); }
    };
    auto& w = world.CreateNode("w").AddComponent<BackWatcher>();
    Frames(1);
    world.input().KeyDown(engine::kKeyBack);
    Frames(3);
    EXPECT_EQ(w.seen, 1);
}

}  // namespace
}  // namespace enginetest
