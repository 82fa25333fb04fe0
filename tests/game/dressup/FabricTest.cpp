// A dress's stored fabric read back from the preferences: what a fresh store, a good value and a
// spoilt one give.
#include "game/dressup/Fabric.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/services/PrefsStore.h"
#include "platform/null/MemoryLogger.h"

namespace {

struct Stored {
    const char* name;
    std::function<void(engine::PrefsStore&)> write;
    game::Fabric read;
    bool warned;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.name;
}

class FabricTest : public testing::TestWithParam<Stored> {};

TEST_P(FabricTest, AStoredFabricReadsBackOrFallsBackToTheDressOwnWithAWarning) {
    engine::PrefsStore prefs;
    platform::MemoryLogger log;
    GetParam().write(prefs);
    EXPECT_EQ(game::LoadFabric(prefs, log, 3), GetParam().read);
    bool warned = false;
    for (const auto& line : log.Lines()) warned |= line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warned, GetParam().warned);
    // Another dress's keys are its own.
    EXPECT_EQ(game::LoadFabric(prefs, log, 4), game::Fabric{});
}

INSTANTIATE_TEST_SUITE_P(
    Values, FabricTest,
    testing::Values(
        Stored{"Fresh", [](engine::PrefsStore&) {}, {0, 0}, false},
        Stored{"Stored",
               [](engine::PrefsStore& p) {
                   game::StoreFabric(p, 3, {7, 5});
               },
               {7, 5},
               false},
        Stored{"ColourTooHigh",
               [](engine::PrefsStore& p) {
                   p.SetInt("FabricColour_3", 8);
                   p.SetInt("FabricPrint_3", 2);
               },
               {0, 2},
               true},
        Stored{"PrintNegative", [](engine::PrefsStore& p) { p.SetInt("FabricPrint_3", -1); }, {0, 0}, true},
        Stored{"ColourAsText", [](engine::PrefsStore& p) { p.SetString("FabricColour_3", "red"); }, {0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
