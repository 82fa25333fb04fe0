// The paged list: how far the arrows page it, and when each arrow shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ClipArea.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "game/sewing/MyScrollView.h"
#include "scene/Frame.h"
#include "scene/Lists.h"
#include "tests/game/GameFixture.h"

namespace sewingtest {
namespace {

using engine::Node;

// Distance from one cell to the next in pixels; multiplied by scene::kPx it becomes world units.
constexpr float kPitchPx = 226;

// One paging scenario: how many cells the row has, which arrows are pressed and which cell should
// end up first. The name becomes the suffix of the test's name, so it has to be unique and free of
// spaces.
struct PagingCase {
    const char* name;
    int children;
    const char* presses;  // 'n' next, 'p' previous
    int first;            // currentScrolledElements afterwards
};

// A row of the toolkit with three cells a page, paged and left to settle.
class PagingTest : public gametest::GameTest, public ::testing::WithParamInterface<PagingCase> {
protected:
    void Build(int children) {
        Node& screen = world->CreateNode("Screen");
        row = std::make_unique<scene::PagedRow>(scene::PagedRowOf(screen, {.name = "Row", .pitchPx = kPitchPx}));
        for (int i = 0; i < children; ++i) row->items.AddChild("Cell" + std::to_string(i));
        start = row->items.localPosition;
        Frames(1);
    }
    float PagesMoved() const { return (start.x - row->items.localPosition.x) / (kPitchPx * scene::kPx); }
    std::unique_ptr<scene::PagedRow> row;
    engine::Vec3 start;
};

TEST_P(PagingTest, ArrowsPageByWholeCellsWithinTheList) {
    const PagingCase& c = GetParam();
    Build(c.children);
    // Presses follow each other faster than the row settles, so a press has to count from the cell
    // the list is heading for. With "nn" the second press finds the panel short of cell 3 and must
    // still lead to 6.
    for (const char* p = c.presses; *p; ++p) {
        if (*p == 'n') row->pages.NextPage();
        if (*p == 'p') row->pages.PreviousPage();
        Seconds(0.05);  // a press lands while the spring still runs
    }
    Seconds(2.5);
    // With ten cells "nnnp" goes 3, 6, then 9 clamped to 10 - 3 = 7, then 7 - 3 = 4. With two
    // cells the limit 2 - 3 would be negative, and the list must stay at 0.
    EXPECT_EQ(row->pages.currentScrolledElements, c.first);
    EXPECT_NEAR(PagesMoved(), c.first, 1e-3) << "the panel rests on that cell";
    EXPECT_NEAR(row->items.localPosition.y, start.y, 1e-6);
}

// Ten cells, three a page: pages start at 0, 3, 6 and, clamped, 7.
INSTANTIATE_TEST_SUITE_P(Paging, PagingTest,
                         ::testing::Values(PagingCase{"OnePageOn", 10, "n", 3},
                                           PagingCase{"ToTheClampedEnd", 10, "nnn", 7},
                                           PagingCase{"NextOnTheLastPageStays", 10, "nnnnn", 7},
                                           PagingCase{"PreviousOnTheFirstPageStays", 10, "pp", 0},
                                           PagingCase{"ForwardThenBackReturns", 10, "nnp", 3},
                                           PagingCase{"BackFromTheClampedEndIsNotTheEarlierPage", 10, "nnnp", 4},
                                           PagingCase{"ExactlyOnePageDoesNotMove", 3, "n", 0},
                                           // Fewer children than a page: the list stays put, it never pages backwards.
                                           PagingCase{"ShorterThanAPageStaysAtTheStart", 2, "n", 0},
                                           PagingCase{"ShorterThanAPageThenBack", 2, "np", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterised fixture must not call GetParam(), since no parameter is set
// here; the cell count is passed to Build() directly.
TEST_F(PagingTest, NextOnTheLastPageSpringsToTheSamePlaceAgain) {
    Build(10);
    for (int i = 0; i < 3; ++i) row->pages.NextPage();
    Seconds(2.5);
    const engine::Vec3 end = row->items.localPosition;
    // The list already rests at its limit, so this press must start the spring again with the
    // resting place as its target, and the count has nowhere further to go.
    row->pages.NextPage();
    auto* spring = row->items.GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    EXPECT_NEAR(spring->target.x, end.x, 1e-6);
}

TEST_F(PagingTest, WithoutAScrollViewAboveItWarnsAndItsArrowsDoNothing) {
    Node& list = world->CreateNode("Loose");
    list.AddComponent<engine::Grid>();
    auto& pages = list.AddComponent<game::MyScrollView>();
    pages.elementsPerPage = 3;
    // Five cells with three a page leave room to move on by two, so the 0 expected at the end
    // comes from the missing scroll view and not from clamping.
    for (int i = 0; i < 5; ++i) list.AddChild("Cell" + std::to_string(i));
    Frames(1);
    EXPECT_NE(null.log.Text().find("MyScrollView requires ScrollView object in order to work"), std::string::npos)
        << null.log.Text();
    EXPECT_FALSE(pages.enabled());
    // Disabling a component does not stop a direct call to it, so NextPage itself has to leave the
    // count alone.
    pages.NextPage();
    Frames(1);
    EXPECT_EQ(pages.currentScrolledElements, 0);
}

struct ArrowCase {
    const char* name;
    game::MyScrollView::Movement movement;
    float panelAt;  // along the list's axis, world units
    // Expected activeSelf of the two arrows after the panel has been moved.
    bool previousShown, nextShown;
};

// Six items 0.25 apart along the axis, the arrows at -0.5 and +0.5 (vertical: +0.5 above and
// -0.5 below). Exact binary fractions, so "level with an arrow" is exactly level.
class ArrowRuleTest : public gametest::GameTest, public ::testing::WithParamInterface<ArrowCase> {};

// Builds a small list by hand for either axis, moves its panel and reads the arrows after one
// frame. In the Unrestricted and Custom cases the arrows must keep the state given here, previous
// shown and next hidden, whatever the items do.
TEST_P(ArrowRuleTest, EachArrowShowsOnlyWhileAnItemLiesStrictlyBeyondIt) {
    const ArrowCase& c = GetParam();
    const bool vertical = c.movement == game::MyScrollView::Movement::Vertical;
    Node& viewNode = world->CreateNode("View");
    auto& view = viewNode.AddComponent<engine::ScrollView>();
    Node& panel = viewNode.AddChild("Items");
    view.panel = &panel;
    auto& grid = panel.AddComponent<engine::Grid>();
    // Square cells give the same 0.25 spacing on both axes, so the horizontal and vertical cases
    // mirror each other.
    grid.cellWidth = grid.cellHeight = 0.25f;
    grid.arrangement = vertical ? engine::Grid::Arrangement::Vertical : engine::Grid::Arrangement::Horizontal;
    for (int i = 0; i < 6; ++i) panel.AddChild("Item" + std::to_string(i));
    Node& previous = world->CreateNode("Previous");
    Node& next = world->CreateNode("Next");
    // A vertical list runs downwards, so its previous arrow sits above at +0.5 and the signs are
    // the reverse of the horizontal ones.
    previous.localPosition = vertical ? engine::Vec3{0, 0.5f, 0} : engine::Vec3{-0.5f, 0, 0};
    next.localPosition = vertical ? engine::Vec3{0, -0.5f, 0} : engine::Vec3{0.5f, 0, 0};
    // Unrestricted lists leave the arrows as the scene has them: one shown, one hidden.
    next.SetActive(false);
    auto& pages = panel.AddComponent<game::MyScrollView>();
    pages.movement = c.movement;
    pages.previousArrow = &previous;
    pages.nextArrow = &next;
    Frames(1);

    // Moved only after the first frame, so the next frame has to bring the arrows up to date from
    // the panel's position alone, without a paging call.
    panel.localPosition = vertical ? engine::Vec3{0, c.panelAt, 0} : engine::Vec3{c.panelAt, 0, 0};
    Frames(1);
    // At -0.625 the horizontal items reach from -0.625 to 0.625, past both arrows, so both show.
    // At -0.5 the first item is level with the previous arrow, which stays hidden; at -0.75 the
    // last one lies at 0.5 and hides the next arrow.
    EXPECT_EQ(previous.activeSelf(), c.previousShown);
    EXPECT_EQ(next.activeSelf(), c.nextShown);
}

using M = game::MyScrollView::Movement;
// Horizontal: items from panelAt to panelAt + 1.25. Vertical: from panelAt down to panelAt - 1.25.
INSTANTIATE_TEST_SUITE_P(
    Arrows, ArrowRuleTest,
    ::testing::Values(ArrowCase{"HorizontalAtTheStart", M::Horizontal, 0.0f, false, true},
                      ArrowCase{"HorizontalFirstLevelWithPrevious", M::Horizontal, -0.5f, false, true},
                      ArrowCase{"HorizontalBothBeyond", M::Horizontal, -0.625f, true, true},
                      ArrowCase{"HorizontalLastLevelWithNext", M::Horizontal, -0.75f, true, false},
                      ArrowCase{"HorizontalAtTheEnd", M::Horizontal, -1.0f, true, false},
                      ArrowCase{"VerticalAtTheStart", M::Vertical, 0.0f, false, true},
                      ArrowCase{"VerticalFirstLevelWithPrevious", M::Vertical, 0.5f, false, true},
                      ArrowCase{"VerticalBothBeyond", M::Vertical, 0.625f, true, true},
                      ArrowCase{"VerticalLastLevelWithNext", M::Vertical, 0.75f, true, false},
                      ArrowCase{"VerticalAtTheEnd", M::Vertical, 1.0f, true, false},
                      ArrowCase{"UnrestrictedLeavesThemAsTheyAre", M::Unrestricted, -0.625f, true, false},
                      ArrowCase{"CustomLeavesThemAsTheyAre", M::Custom, 0.0f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sewingtest
