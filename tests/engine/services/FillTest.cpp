// A sentence's {slots} are filled by name, in whatever order its language puts them; a
// translation whose slots do not match is shown as it is, never stopping the game.
#include <gtest/gtest.h>

#include "engine/services/Translate.h"

namespace {

TEST(FillTest, PutsEachValueInItsSlotInTheTextsOrder) {
    EXPECT_EQ(engine::Fill("Day {day}", fmt::arg("day", 3)), "Day 3");
    EXPECT_EQ(engine::Fill("{second}, puis {first}", fmt::arg("first", "un"), fmt::arg("second", "deux")),
              "deux, puis un");
    EXPECT_EQ(engine::Fill("no slots"), "no slots");
}

TEST(FillTest, ABrokenTranslationIsShownAsItIs) {
    for (const char* broken : {"Tag {dia}", "Tag {day", "Tag }{", "Tag {day:q}"})
        EXPECT_EQ(engine::Fill(broken, fmt::arg("day", 3)), broken);
}

}  // namespace
