#include <gtest/gtest.h>

#include "engine/core/OnHidden.h"
#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

TEST_F(WorldTest, OnHiddenRunsWhenItsOwnNodeIsHiddenNotWhenItsScreenGoes) {
    Node& screen = world.CreateNode("Screen");
    Node& tool = screen.AddChild("Tool");
    int runs = 0;
    tool.AddComponent<engine::OnHidden>().calls.push_back([&] { ++runs; });
    Frames(1);

    screen.SetActive(false);  // the screen hidden: the tool is not
    screen.SetActive(true);
    EXPECT_EQ(runs, 0);
    tool.SetActive(false);
    EXPECT_EQ(runs, 1);
    tool.SetActive(true);

    screen.SetActive(false);  // taken down the way the navigation does: hidden, then destroyed
    screen.Destroy();
    Frames(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace enginetest
