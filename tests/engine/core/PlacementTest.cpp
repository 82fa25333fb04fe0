// A node's world placement is cached; every kind of change to it or to a parent must show in the
// next query, exactly as a placement computed afresh.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

// The placement computed from scratch up the chain of parents.
engine::Affine Fresh(const Node& node) {
    engine::Affine local = engine::Affine::TRS(node.localPosition, node.localRotation, node.localScale);
    return node.parent() ? Fresh(*node.parent()) * local : local;
}

void ExpectSame(const engine::Affine& got, const engine::Affine& want) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(got.m[r][c], want.m[r][c]) << "row " << r << " column " << c;
}

struct Change {
    const char* name;
    std::function<void(Node& root, Node& middle, Node& leaf, Node& other)> apply;
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class PlacementTest : public WorldTest, public ::testing::WithParamInterface<Change> {
protected:
    Node& root = world.CreateNode("root");
    Node& middle = root.AddChild("middle");
    Node& leaf = middle.AddChild("leaf");
    Node& other = world.CreateNode("other");
    void SetUp() override {
        root.localPosition = {0.5f, -0.25f, 0};
        middle.SetLocalEulerAngles({0, 0, 30});
        middle.localScale = {2, 2, 1};
        leaf.localPosition = {0.1f, 0.2f, 0};
        other.localPosition = {-1, 1, 0};
        other.SetLocalEulerAngles({0, 180, 0});
    }
};

TEST_P(PlacementTest, TheNextQueryShowsTheChange) {
    // Asked once, so every node of the chain holds a cached placement.
    ExpectSame(leaf.LocalToWorld(), Fresh(leaf));
    const std::uint64_t before = leaf.worldStamp();
    GetParam().apply(root, middle, leaf, other);
    ExpectSame(leaf.LocalToWorld(), Fresh(leaf));
    EXPECT_NE(leaf.worldStamp(), before);
    const engine::Vec3 p = leaf.position(), want = Fresh(leaf).Translation();
    EXPECT_EQ(p.x, want.x);
    EXPECT_EQ(p.y, want.y);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, PlacementTest,
                         ::testing::Values(Change{"LeafMoved", [](Node&, Node&, Node& leaf,
                                                                  Node&) { leaf.localPosition.x += 0.3f; }},
                                           Change{"RootMovedByItsField", [](Node& root, Node&, Node&,
                                                                            Node&) { root.localPosition.y = 0.75f; }},
                                           Change{"MiddleTurned",
                                                  [](Node&, Node& middle, Node&, Node&) {
                                                      middle.SetLocalEulerAngles({0, 0, 75});
                                                  }},
                                           Change{"MiddleScaled",
                                                  [](Node&, Node& middle, Node&, Node&) {
                                                      middle.localScale = {0.5f, 3, 1};
                                                  }},
                                           Change{"LeafReparentedInPlace", [](Node&, Node&, Node& leaf,
                                                                              Node& other) { leaf.SetParent(&other); }},
                                           Change{"LeafReparentedAsItStands",
                                                  [](Node&, Node&, Node& leaf, Node& other) {
                                                      leaf.SetParent(&other, /*worldPositionStays=*/false);
                                                  }},
                                           Change{"MiddleTakenOutOfTheChain",
                                                  [](Node& root, Node& middle, Node& leaf, Node&) {
                                                      leaf.SetParent(&root, false);
                                                      middle.localPosition = {9, 9, 0};
                                                  }},
                                           Change{"ParentReplacedByANewNode",
                                                  [](Node&, Node& middle, Node& leaf, Node&) {
                                                      Node& fresh = middle.world().CreateNode("fresh");
                                                      fresh.localPosition = {0.2f, 0, 0};
                                                      leaf.SetParent(&fresh, false);
                                                  }}),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(WorldTest, AStillNodeKeepsItsStampAndAWriteOfTheSameValueChangesNothing) {
    Node& parent = world.CreateNode("parent");
    Node& child = parent.AddChild("child");
    child.localPosition = {0.25f, 0, 0};
    const std::uint64_t stamp = child.worldStamp();
    EXPECT_EQ(child.worldStamp(), stamp);
    child.localPosition = {0.25f, 0, 0};
    parent.localScale = engine::Vec3::One();
    EXPECT_EQ(child.worldStamp(), stamp);
}

}  // namespace
}  // namespace enginetest
