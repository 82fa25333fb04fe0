#include <gtest/gtest.h>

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
        GetComponent<engine::BoxCollider>()->SetEnabled(false);
    }
};

TEST_F(ContactTest, AColliderSwitchedOffAtABeginHearsNoOtherContactOfThatStep) {
    Node& second = world.CreateNode("second");
    Box(second, {0.2f, 0.2f, 0});
    AddRecorder(second, "second");
    second.localPosition = {0.3f, 0, 0};
    auto& lock = tool.AddComponent<LockAtContact>();
    tool.localPosition = {0.15f, 0, 0};  // over both targets at once
    Frames(4);
    EXPECT_EQ(lock.taken, (Events{"target"}));
    EXPECT_TRUE(Only("tool:Stay").empty());
    EXPECT_EQ(Contacts(), (Events{"tool:Enter target", "target:Enter tool", "tool:Exit target", "target:Exit tool"}))
        << "the second target neither begins nor ends a contact";
}

TEST_F(ContactTest, TwoPlainCollidersNeverMeet) {
    tool.GetComponent<engine::BoxCollider>()->isTool = false;
    tool.localPosition = {0, 0, 0};
    Frames(3);
    EXPECT_TRUE(Contacts().empty());
}

TEST_F(ContactTest, NoContactsWhileTheGameIsPaused) {
    world.time().timeScale = 0;
    tool.localPosition = {0, 0, 0};
    Frames(5);
    EXPECT_TRUE(Contacts().empty());
    world.time().timeScale = 1;
    Frames(2);
    EXPECT_EQ(Contacts().size(), 2u);
}

}  // namespace
}  // namespace enginetest
