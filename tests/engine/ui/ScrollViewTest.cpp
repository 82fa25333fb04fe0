// The UI layer's scrolling pieces: a list in a clip area that a finger drags by its items or its
// gaps, that springs back when dragged past an end, laid out by a grid, moved by a spring.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Widget.h"
#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

constexpr float kPx = engine::kWorldPerDesignPixel;
constexpr int kClipWidth = 600, kCell = 200, kItem = 160, kPadding = 20;

// A horizontal list in a 600 x 200 px clip area centred on the origin; items of 160 px in cells
// of 200 px, the first one's card resting `kPadding` px inside the left edge.
class ScrollViewTest : public WorldTest {
protected:
    void Build(int items) {
        Node& list = world.CreateNode("List");
        auto& clip = list.AddComponent<engine::ClipArea>();
        clip.width = kClipWidth;
        clip.height = kCell;
        Box(list, {kClipWidth * kPx, kCell * kPx, 0});
        view = &list.AddComponent<engine::ScrollView>();
        view->padding = kPadding;
        Node& panel = list.AddChild("Items");
        panel.localPosition = {RestX(), 0, 0};
        view->panel = &panel;
        grid = &panel.AddComponent<engine::Grid>();
        grid->cellWidth = kCell * kPx;
        for (int i = 0; i < items; ++i) {
            Node& item = panel.AddChild("Item" + std::to_string(i));
            item.AddComponent<engine::TextureWidget>().SetSize(kItem, kItem);
            Box(item, {kItem * kPx, kItem * kPx, 0});
            item.AddComponent<engine::DragScrollView>();
            AddRecorder(item, item.name());
        }
        Frames(1);
        events.clear();
    }
    // Where the panel rests at the start: the first card kPadding px inside the left edge.
    static float RestX() { return (-kClipWidth / 2.0f + kPadding + kItem / 2.0f) * kPx; }
    float PanelX() const { return view->panel->localPosition.x; }
    Node& Item(int i) const { return *view->panel->child(static_cast<std::size_t>(i)); }

    engine::Vec2 ScreenOf(engine::Vec3 w) const { return world.viewport.WorldToScreen({w.x, w.y}); }
    void Drag(engine::Vec3 from, engine::Vec2 byPx) {
        const engine::Vec2 start = ScreenOf(from);
        world.input().PointerDown(start);
        Frames(1);
        for (int step = 1; step <= 10; ++step) {
            world.input().PointerMove(start + engine::Vec2{byPx.x, byPx.y} * (step / 10.0f));
            Frames(1);
        }
        world.input().PointerUp(start + engine::Vec2{byPx.x, byPx.y});
        Frames(1);
    }
    void Tap(engine::Vec3 at) {
        world.input().PointerDown(ScreenOf(at));
        Frames(1);
        world.input().PointerUp(ScreenOf(at));
        Frames(1);
    }

    engine::ScrollView* view = nullptr;
    engine::Grid* grid = nullptr;
};

TEST_F(ScrollViewTest, WhatLiesOutsideTheClipAreaIsCutFromDrawingAndCannotBeTouched) {
    Build(5);
    const engine::Rect area = view->GetComponent<engine::ClipArea>()->WorldRect();
    EXPECT_NEAR(area.min.x, -300 * kPx, 1e-6);
    EXPECT_NEAR(area.max.y, 100 * kPx, 1e-6);
    int clipped = 0;
    for (const engine::DrawItem& item : world.CollectDrawList()) {
        ASSERT_TRUE(item.clipped);
        EXPECT_EQ(item.clip, area);
        ++clipped;
    }
    EXPECT_EQ(clipped, 5);

    // Scrolled 100 px on, item 4's card lies at 420..580 px, past the clip's right edge at 300:
    // a tap there misses it. Item 3 straddles the edge: its visible part takes a touch, the cut
    // part does not.
    view->panel->localPosition.x -= 100 * kPx;
    EXPECT_EQ(world.input().HitTest(ScreenOf(Item(4).position())), nullptr);
    EXPECT_EQ(world.input().HitTest(ScreenOf(Item(3).position() + engine::Vec3{-40 * kPx, 0, 0})),
              Item(3).GetComponent<engine::BoxCollider>());
    EXPECT_EQ(world.input().HitTest(ScreenOf(Item(3).position() + engine::Vec3{40 * kPx, 0, 0})), nullptr);

    // A clip area inside another cuts to their overlap.
    Node& inner = Item(0).AddChild("Inner");
    auto& innerClip = inner.AddComponent<engine::ClipArea>();
    innerClip.width = innerClip.height = 1000;
    inner.AddComponent<engine::TextureWidget>();
    Frames(1);
    int nested = 0;
    for (const engine::DrawItem& item : world.CollectDrawList()) {
        if (&item.widget->node() != &inner) continue;
        EXPECT_EQ(item.clip, area.Intersect(innerClip.WorldRect()));
        ++nested;
    }
    EXPECT_EQ(nested, 1);
}

TEST_F(ScrollViewTest, AFingerDragsTheListByAnItemAlongItsAxisAndTheItemIsNotClicked) {
    Build(8);
    Drag(Item(1).position(), {-150, 80});
    EXPECT_NEAR(PanelX(), RestX() - 150 * kPx, 1e-4) << "along x only";
    EXPECT_EQ(view->panel->localPosition.y, 0);
    EXPECT_TRUE(Only(":Click").empty());
    EXPECT_EQ(Only(":Press").size(), 1u);

    events.clear();
    Tap(Item(2).position());
    EXPECT_EQ(Only(":Click"), (std::vector<std::string>{"Item2:Click"})) << "a tap is still a click";
    EXPECT_NEAR(PanelX(), RestX() - 150 * kPx, 1e-4) << "a tap moves nothing";

    // The gaps between the items drag the list too.
    Drag(Item(2).position() + engine::Vec3{-100 * kPx, 0, 0}, {100, 0});
    EXPECT_NEAR(PanelX(), RestX() - 50 * kPx, 1e-4);
}

struct RestCase {
    const char* name;
    int items;
    float dragPx;
    float restPx;  // where the panel comes to rest, relative to its start
};

class ScrollViewRestTest : public ScrollViewTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ScrollViewRestTest, ContentDraggedPastAnEndSpringsBackAndLeavesNoGap) {
    const RestCase& c = GetParam();
    Build(c.items);
    Drag(Item(0).position(), {c.dragPx, 0});
    Seconds(3);
    EXPECT_NEAR((PanelX() - RestX()) / kPx, c.restPx, 0.5f);
}

// Eight cards span 1560 px: the last rests 20 px inside the right edge, 1000 px from the start.
INSTANTIATE_TEST_SUITE_P(Ends, ScrollViewRestTest,
                         ::testing::Values(RestCase{"PastTheStart", 8, 120, 0}, RestCase{"PastTheEnd", 8, -1400, -1000},
                                           RestCase{"Within", 8, -300, -300},
                                           RestCase{"ShorterThanTheArea", 2, -150, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, SpringPanelEasesOnRealTimeThenStopsExactlyAtItsTarget) {
    Node& node = world.CreateNode("Panel");
    world.time().timeScale = 0;  // a paused game still scrolls
    int finished = 0;
    auto& spring = engine::SpringPanel::Begin(node, {1, 0, 0}, 8);
    spring.onFinished.push_back([&] { ++finished; });
    Seconds(0.1);
    const float early = node.localPosition.x;
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(early, 0.8f);
    Seconds(0.1);
    EXPECT_GT(node.localPosition.x, early) << "still closing in";
    EXPECT_EQ(finished, 0);

    // A new target replaces the running one.
    EXPECT_EQ(&engine::SpringPanel::Begin(node, {-1, 0.5f, 0}, 8), &spring);
    Seconds(3);
    EXPECT_EQ(node.localPosition, (engine::Vec3{-1, 0.5f, 0}));
    EXPECT_FALSE(spring.enabled());
    EXPECT_EQ(finished, 1);
}

TEST_F(WorldTest, GridLaysOutItsChildrenByCellAlongEitherAxis) {
    Node& node = world.CreateNode("Grid");
    auto& grid = node.AddComponent<engine::Grid>();
    grid.cellWidth = 0.5f;
    grid.cellHeight = 0.25f;
    grid.maxPerLine = 3;
    for (int i = 0; i < 5; ++i) node.AddChild("c" + std::to_string(i)).localPosition.z = 0.1f;
    node.child(1)->SetActive(false);  // a hidden child keeps its cell
    Frames(1);
    auto at = [&](std::size_t i) { return node.child(i)->localPosition; };
    EXPECT_EQ(at(0), (engine::Vec3{0, 0, 0.1f}));
    EXPECT_EQ(at(2), (engine::Vec3{1, 0, 0.1f}));
    EXPECT_EQ(at(4), (engine::Vec3{0.5f, -0.25f, 0.1f}));

    grid.arrangement = engine::Grid::Arrangement::Vertical;
    grid.maxPerLine = 2;
    grid.Reposition();
    EXPECT_EQ(at(1), (engine::Vec3{0, -0.25f, 0.1f}));
    EXPECT_EQ(at(4), (engine::Vec3{1, 0, 0.1f}));
}

}  // namespace
}  // namespace enginetest
