// The bar the stitching is made for: a young child, looking only every 0.7 s, slow to tap and
// now and then wrong, sews a dress's first seam to its end on each pattern in at least 9 of 10
// tries (her seeds 1 to 10).
#include "app/play/YoungChild.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "scene/sewing/StitchPatterns.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;

class YoungChildSews : public DrivenSceneTest, public testing::WithParamInterface<int> {
protected:
    // The stitching screen shown afresh, as the machine set-up shows it for a dress, until it
    // draws the pattern.
    void ShowWithPattern(int pattern) {
        for (int guard = 0; guard < 60; ++guard) {
            nav().PopMenuToState(GameState::ClothStitchingPanel);
            Frames(1);
            if (gm().stichingThreadIndex == pattern) return;
        }
        FAIL() << "pattern " << pattern << " never drawn";
    }
};

TEST_P(YoungChildSews, EachPatternInNineTriesOfTen) {
    const std::string name(scene::StitchPatterns()[static_cast<std::size_t>(GetParam())].name);
    Ok(driver->Push("ClothStitchingPanel"));
    int wins = 0;
    std::string tries;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        ShowWithPattern(GetParam());
        const play::SeamOutcome seam = play::YoungChild(*driver, *world, seed).Sew();
        wins += seam.won ? 1 : 0;
        tries += "  seed " + std::to_string(seed) + ": " + (seam.won ? "won" : "lost") + " after " +
                 std::to_string(static_cast<int>(seam.seconds)) + " s, " + std::to_string(seam.taps) + " taps, " +
                 std::to_string(seam.holds) + " holds, " + std::to_string(seam.wrong) + " wrong\n";
    }
    std::cout << name << ": " << wins << " of 10\n" << tries;
    RecordProperty("wins", wins);
    EXPECT_GE(wins, 9);
}

INSTANTIATE_TEST_SUITE_P(Patterns, YoungChildSews, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(scene::StitchPatterns()[static_cast<std::size_t>(info.param)].name);
                         });

}  // namespace
}  // namespace scenetest
