#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

using Events = std::vector<std::string>;

class ContactTest : public WorldTest {
protected:
    Node& tool = world.CreateNode("tool");
    Node& target = world.CreateNode("target");
    void SetUp() override {
        Box(tool, {0.2f, 0.2f, 0}, true);
        AddRecorder(tool, "tool");
        Box(target, {0.2f, 0.2f, 0});
        AddRecorder(target, "target");
        tool.localPosition = {-1, 0, 0};
        Frames(2);
        events.clear();
    }
    Events Contacts() const {
        Events out;
        for (auto& e : events)
            if (e.find("Enter") != std::string::npos || e.find("Exit") != std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(ContactTest, BeginContinueEndReachBothNodes) {
    // The half widths add up to 0.1 + 0.1 = 0.2, so centres 0.15 apart overlap and 0.5 apart do
    // not.
    tool.localPosition = {0.15f, 0, 0};
    Frames(2);
    EXPECT_EQ(Contacts(), (Events{"tool:Enter target", "target:Enter tool"}));
    EXPECT_FALSE(Only("tool:Stay target").empty());
    events.clear();
    tool.localPosition = {0.5f, 0, 0};
    Frames(2);
    EXPECT_EQ(Contacts(), (Events{"tool:Exit target", "target:Exit tool"}));
}

TEST_F(ContactTest, RotatedBoxesMeetOnlyWhereTheyReallyOverlap) {
    // A diamond (a box turned 45 degrees) off the target's corner: their bounding boxes overlap
    // but the shapes do not, until the diamond moves closer along the diagonal.
    tool.SetLocalEulerAngles({0, 0, 45});
    // The diamond reaches 0.141 from its centre, measured as |dx| + |dy|. The target's corner
    // (0.1, 0.1) is 0.1 + 0.1 = 0.2 away, so they miss; from (0.15, 0.15) it is 0.1 away, so they
    // meet.
    tool.localPosition = {0.2f, 0.2f, 0};
    Frames(2);
    EXPECT_TRUE(Contacts().empty());
    tool.localPosition = {0.15f, 0.15f, 0};
    Frames(2);
    EXPECT_EQ(Contacts(), (Events{"tool:Enter target", "target:Enter tool"}));
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsAndDestroyingOneTellsTheSurvivor) {
    tool.localPosition = {0, 0, 0};
    Frames(2);
    events.clear();
    target.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Contacts(), (Events{"tool:Exit target", "target:Exit tool"}));

    target.GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Frames(2);
    events.clear();
    // Unlike a disabled collider, a destroyed node hears no Exit itself, yet the survivor can
    // still read its name. The target reference must not be used after the next frame.
    target.Destroy();
    Frames(1);
    EXPECT_EQ(Contacts(), (Events{"tool:Exit target"}));
    EXPECT_EQ(world.physics().contactCount(), 0u);
}

// A tool that locks itself at a contact (its collider off) takes one target even when it
// reached two in the same physics step.
class LockAtContact final : public engine::Component {
public:
    std::string_view TypeName() const override { return "LockAtContact"; }
    std::vector<std::string> taken;
    void OnTriggerEnter(engine::BoxCollider& other) override {
        taken.push_back(other.node().name());
        // Runs inside the contact callback, while the step may still have another contact to
        // report.
        GetComponent<engine::BoxCollider>()->SetEnabled(false);
    }
};

TEST_F(ContactTest, AColliderSwitchedOffAtABeginHearsNoOtherContactOfThatStep) {
    Node& second = world.CreateNode("second");
    Box(second, {0.2f, 0.2f, 0});
    AddRecorder(second, "second");
    second.localPosition = {0.3f, 0, 0};
    auto& lock = tool.AddComponent<LockAtContact>();
    // The tool spans 0.05 to 0.25, the target ends at 0.1 and the second begins at 0.2.
    tool.localPosition = {0.15f, 0, 0};  // over both targets at once
    Frames(4);
    EXPECT_EQ(lock.taken, (Events{"target"}));
    EXPECT_TRUE(Only("tool:Stay").empty());
    EXPECT_EQ(Contacts(), (Events{"tool:Enter target", "target:Enter tool", "tool:Exit target", "target:Exit tool"}))
        << "the second target neither begins nor ends a contact";
}

TEST_F(ContactTest, TwoPlainCollidersNeverMeet) {
    tool.GetComponent<engine::BoxCollider>()->isTool = false;
    // Same centre, so only the missing tool flag can keep them apart.
    tool.localPosition = {0, 0, 0};
    Frames(3);
    EXPECT_TRUE(Contacts().empty());
}

TEST_F(ContactTest, NoContactsWhileTheGameIsPaused) {
    world.time().timeScale = 0;
    tool.localPosition = {0, 0, 0};
    // Five frames would hold several physics steps at normal speed; at time scale 0 none may
    // report a contact.
    Frames(5);
    EXPECT_TRUE(Contacts().empty());
    world.time().timeScale = 1;
    Frames(2);
    EXPECT_EQ(Contacts().size(), 2u);
}

// A lane of many small targets under one parent, the tool far from all of them: the targets are
// looked at in groups by a box around them, which must follow every change of a member.
struct LaneChange {
    const char* name;
    std::function<void(Node& lane, Node& target, Node& tool)> apply;
    friend void PrintTo(const LaneChange& c, std::ostream* os) { *os << c.name; }
};

class LaneContactTest : public WorldTest, public ::testing::WithParamInterface<LaneChange> {
protected:
    static constexpr int kTargets = 40;
    Node& tool = world.CreateNode("tool");
    Node& lane = world.CreateNode("lane");
    std::vector<Node*> targets;
    void SetUp() override {
        Box(tool, {0.05f, 0.05f, 0}, true);
        AddRecorder(tool, "tool");
        tool.localPosition = {0, -0.5f, 0};
        lane.localPosition = {-1, 0.5f, 0};
        for (int i = 0; i < kTargets; ++i) {
            Node& t = lane.AddChild("t" + std::to_string(i));
            t.localPosition = {0.05f * static_cast<float>(i), 0, 0};
            Box(t, {0.02f, 0.02f, 0});
            targets.push_back(&t);
        }
        Frames(2);
        events.clear();
    }
};

TEST_P(LaneContactTest, ATargetBroughtOntoTheToolIsMet) {
    // The target's box is far from the tool's at first, whichever group it is in.
    GetParam().apply(lane, *targets[33], tool);
    Frames(2);
    EXPECT_EQ(Only("Enter"), (std::vector<std::string>{"tool:Enter t33"}));
}

INSTANTIATE_TEST_SUITE_P(EveryChange, LaneContactTest,
                         ::testing::Values(LaneChange{"TargetMovedInTheLane",
                                                      [](Node&, Node& t, Node&) {
                                                          t.localPosition = {1, -1, 0};
                                                      }},
                                           LaneChange{"TargetGrown",
                                                      [](Node&, Node& t, Node&) {
                                                          t.GetComponent<engine::BoxCollider>()->size = {5, 5, 0};
                                                      }},
                                           LaneChange{
                                               "TargetCentreShifted",
                                               [](Node&, Node& t, Node&) {
                                                   t.GetComponent<engine::BoxCollider>()->center = {-0.65f, -1, 0};
                                               }},
                                           LaneChange{"LaneMoved",
                                                      [](Node& lane, Node&, Node&) {
                                                          lane.localPosition = {-1.65f, -0.5f, 0};
                                                      }},
                                           LaneChange{"LaneTurned",
                                                      [](Node& lane, Node&, Node&) {
                                                          // Half a turn puts t33 1.65 to the left of the lane's origin.
                                                          lane.localPosition = {1.65f, -0.5f, 0};
                                                          lane.SetLocalEulerAngles({0, 0, 180});
                                                      }},
                                           LaneChange{"TargetMovedToAnotherParent",
                                                      [](Node&, Node& t, Node& tool) {
                                                          Node& holder = tool.world().CreateNode("holder");
                                                          t.SetParent(&holder, false);
                                                          t.localPosition = {0, -0.5f, 0};
                                                      }},
                                           LaneChange{"ToolMovedOntoTheTarget",
                                                      [](Node&, Node&, Node& tool) {
                                                          tool.localPosition = {0.65f, 0.5f, 0};
                                                      }}),
                         [](const ::testing::TestParamInfo<LaneChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
