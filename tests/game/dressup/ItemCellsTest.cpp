// The one walk of an item map against its row of cells that the three item screens share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseItem.h"
#include "game/core/ItemDictionary.h"
#include "game/dressup/ItemCells.h"
#include "tests/game/GameFixture.h"

namespace dressuptest {
namespace {

struct WalkCase {
    const char* name;
    const char* items;  // per item: 'u' unlocked, 'l' locked
    const char* marks;  // per cell: 's' mark shown, 'h' mark hidden, '-' a cell with no child, '0' no cell
    const char* after;  // the marks afterwards, the same way
};

class LockMarkWalkTest : public gametest::GameTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(LockMarkWalkTest, HidesTheMarksOfUnlockedItemsAndNeverShowsOne) {
    const WalkCase& c = GetParam();
    game::ItemDictionary items;
    for (int i = 0; c.items[i]; ++i) {
        const std::string key = std::to_string(i + 1);
        items.Add(key, std::make_unique<game::BaseItem>(null.prefs, key, key, game::BaseItem::CurrencyType::Default,
                                                        0.0f, c.items[i] == 'l'));
    }
    engine::Node& row = world->CreateNode("Row");
    std::vector<engine::Ref<engine::Node>> cells;
    for (int i = 0; c.marks[i]; ++i) {
        if (c.marks[i] == '0') {
            cells.emplace_back(nullptr);
            continue;
        }
        engine::Node& cell = row.AddChild("Cell" + std::to_string(i));
        if (c.marks[i] != '-') cell.AddChild("Lock").SetActive(c.marks[i] == 's');
        cells.emplace_back(&cell);
    }

    game::HideUnlockedMarks(items, cells);

    std::string after;
    for (int i = 0; c.marks[i]; ++i) {
        engine::Node* cell = cells[static_cast<std::size_t>(i)].get();
        if (!cell)
            after += '0';
        else if (cell->childCount() == 0)
            after += '-';
        else
            after += cell->child(0)->activeSelf() ? 's' : 'h';
    }
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(Walk, LockMarkWalkTest,
                         ::testing::Values(WalkCase{"UnlockedHiddenLockedUntouched", "ulul", "ssss", "hshs"},
                                           WalkCase{"AHiddenMarkOfALockedItemStaysHidden", "ll", "hs", "hs"},
                                           WalkCase{"EveryItemUnlocked", "uuu", "sss", "hhh"},
                                           WalkCase{"MoreItemsThanCells", "uuu", "ss", "hh"},
                                           WalkCase{"MoreCellsThanItems", "u", "sss", "hss"},
                                           WalkCase{"MissingCellsAndMarksArePassedOver", "uuu", "0-s", "0-h"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dressuptest
