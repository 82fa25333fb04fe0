#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "tests/game/sewing/GamePlayFixture.h"

namespace sewingtest {
namespace {

class PinsTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        ShowPins();
    }
    // An unknown tag falls back to the first rule instead of failing, so a misspelt tag shows up
    // as a wrong spot. The loop variable is a reference, so what is returned refers to the table
    // and not to a local copy.
    const game::Pins::Edge& EdgeRule(const std::string& tag) const {
        for (const auto& e : game::Pins::kEdges)
            if (e.tag == tag) return e;
        return game::Pins::kEdges[0];
    }
    // The offsets are added to the edge's world position, so the result compares with a pin's
    // position() even after the pin has become the edge's child.
    Vec3 Spot(const std::string& tag, bool second) {
        const auto& e = EdgeRule(tag);
        const engine::Vec2 o = second ? e.secondOffset : e.firstOffset;
        return edges[tag]->position() + Vec3{o.x, o.y, 0};
    }
    Node* Circle(std::size_t i) const { return pins.front()->circlesGesture[i].get(); }
    Node* Container() const { return pins.front()->pinsContainer.get(); }
    Node* ScissorContainer() const { return pins.front()->scissorContainer.get(); }
    int Counter(int game::GameManager::*counter) const { return gm->*counter; }
};

// Eight pins, two per edge, with the pins taken in order and the edges in the given order;
// whichever pin lands on an edge, the first goes to its first spot and the second to its second.
class PinOrderTest : public PinsTest, public ::testing::WithParamInterface<std::array<const char*, 8>> {};

TEST_P(PinOrderTest, EightPinsTwoPerEdgeInAnyOrderEndTheStepWithTheCountersClear) {
    std::map<std::string, int> onEdge;
    for (std::size_t k = 0; k < pins.size(); ++k) {
        const std::string tag = GetParam()[k];
        EXPECT_FALSE(Shown(ScissorContainer())) << "before pin " << k;
        PlacePin(*pins[k], tag.c_str());
        const bool second = ++onEdge[tag] == 2;
        EXPECT_EQ(pins[k]->node().parent(), edges[tag]) << "pin " << k << " stays with its edge";
        EXPECT_EQ(ColliderOf(*edges[tag])->enabled(), !second || k == pins.size() - 1) << "pin " << k;
        Seconds(1.0 + kFrame);
        EXPECT_LT(Vec3::Distance(pins[k]->node().position(), Spot(tag, second)), 1e-4f) << "pin " << k;
        EXPECT_FALSE(ColliderOf(pins[k]->node())->enabled()) << "a placed pin is never movable again";
    }
    EXPECT_EQ(gm->pinsCounter, 0);
    for (auto counter : {&game::GameManager::isLeftPins, &game::GameManager::isTopPins, &game::GameManager::isRightPins,
                         &game::GameManager::isBottomPins})
        EXPECT_EQ(Counter(counter), 0);
    EXPECT_TRUE(Shown(ScissorContainer()));
    for (const char* tag : kEdgeTags) EXPECT_TRUE(ColliderOf(*edges[tag])->enabled()) << "on for the cuts: " << tag;
    EXPECT_EQ(LinesSaying("Pins finished: shine burst"), 1);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_FALSE(Shown(Circle(i))) << "no spot left to show: " << i;
    Seconds(1);
    EXPECT_FALSE(Shown(Container())) << "slid away";
    for (game::Pins* pin : pins) EXPECT_TRUE(Shown(&pin->node())) << "the placed pins stay on the cloth";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PinOrderTest,
    ::testing::Values(std::array<const char*, 8>{"LineLeft", "LineLeft", "LineBottom", "LineBottom", "LineTop",
                                                 "LineTop", "LineRight", "LineRight"},
                      std::array<const char*, 8>{"LineTop", "LineRight", "LineBottom", "LineTop", "LineLeft",
                                                 "LineRight", "LineLeft", "LineBottom"},
                      std::array<const char*, 8>{"LineRight", "LineBottom", "LineLeft", "LineTop", "LineTop",
                                                 "LineLeft", "LineBottom", "LineRight"}));

// The free spots show from the step's start, before any pin is taken, and stay shown between
// pins; a used spot's circle never comes back.
TEST_F(PinsTest, TheFreeSpotsShowFromTheStartAndAUsedSpotsCircleStaysInvisible) {
    Node* hint = pins.front()->gesture.get();
    EXPECT_TRUE(Visible(hint)) << "the landing turned it on";
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(Visible(Circle(i))) << "before any press: " << i;
    Press(pins[0]->node());
    JumpOnto(*edges["LineTop"]);
    Frames(2);
    const std::size_t used = EdgeRule("LineTop").firstCircle;
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Visible(Circle(i)), i != used) << "after the contact: " << i;
    Release();
    EXPECT_TRUE(Shown(hint)) << "a release shows the hint node";
    EXPECT_FALSE(Visible(hint)) << "its picture went off at the contact";
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Visible(Circle(i)), i != used) << "after the release: " << i;

    Press(pins[1]->node());
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Visible(Circle(i)), i != used) << i;
    Release();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Visible(Circle(i)), i != used) << i;
    pins[1]->TurnGestureOn();
    EXPECT_TRUE(Visible(hint));
}

}  // namespace
}  // namespace sewingtest
