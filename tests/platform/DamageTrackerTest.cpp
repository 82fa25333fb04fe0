// When a frame can be repainted in parts, and which parts.
#include "platform/sdl/DamageTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace velmira_test {
namespace {

using platform::DamageTracker;
using platform::DrawnThing;
using platform::PixelBox;

const PixelBox kScreen{0, 0, 1000, 1000};
// Only the addresses matter: each element stands for one drawn thing, and the same address in two
// frames means the same thing.
int keys[8];

DrawnThing Thing(int key, PixelBox bounds, std::uint64_t look = 1, bool exact = true) {
    return {&keys[key], look, bounds, exact};
}

// The three boxes lie apart and cover one percent of the screen each, so a change to one neither
// merges with another nor comes near a full repaint.
std::vector<DrawnThing> Scene() {
    return {Thing(0, {0, 0, 100, 100}), Thing(1, {200, 200, 300, 300}), Thing(2, {600, 600, 700, 700})};
}

struct WholeCase {
    std::string what;
    // May alter the tracker, the next frame's things or the screen, each of which is passed by
    // reference.
    std::function<void(DamageTracker&, std::vector<DrawnThing>&, PixelBox&)> change;
    bool whole;
};

TEST(DamageTrackerTest, FramesThatMustBeRepaintedWhole) {
    const std::vector<WholeCase> cases = {
        {"nothing changed", [](auto&, auto&, auto&) {}, false},
        {"a look changed", [](auto&, auto& s, auto&) { s[1].look = 2; }, false},
        {"a thing came",
         [](auto&, auto& s, auto&) {
             s.push_back(Thing(3, {10, 10, 20, 20}));
         },
         false},
        {"a thing went", [](auto&, auto& s, auto&) { s.erase(s.begin() + 1); }, false},
        {"two things swapped", [](auto&, auto& s, auto&) { std::swap(s[0], s[2]); }, false},
        {"a key twice", [](auto&, auto& s, auto&) { s.push_back(s[0]); }, true},
        {"the screen changed size", [](auto&, auto&, auto& screen) { screen.x1 = 1200; }, true},
        {"invalidated", [](auto& d, auto&, auto&) { d.Invalidate(); }, true},
        {"most of the screen changed",
         [](auto&, auto& s, auto&) {
             s[1].bounds = {0, 0, 900, 900};
         },
         true},
    };
    for (const WholeCase& c : cases) {
        DamageTracker damage;
        damage.Update(Scene(), kScreen);
        ASSERT_TRUE(damage.whole()) << "the first frame";
        std::vector<DrawnThing> next = Scene();
        PixelBox screen = kScreen;
        c.change(damage, next, screen);
        damage.Update(next, screen);
        EXPECT_EQ(damage.whole(), c.whole) << c.what;
        if (c.what == "nothing changed") {
            EXPECT_TRUE(damage.boxes().empty());
        }
    }
}

TEST(DamageTrackerTest, ChangedPartsAreOldAndNewPlacesMergedAndGrownOverInexactThings) {
    DamageTracker damage;
    std::vector<DrawnThing> scene = Scene();
    // Overlaps thing 1 between x 280 and 300 and y 200 and 260, so a change to thing 1 reaches it.
    scene.push_back(Thing(4, {280, 150, 400, 260}, 1, /*exact=*/false));
    damage.Update(scene, kScreen);

    // Thing 0 moves 10 pixels right: its old and new places overlap, so they make one box.
    scene[0].bounds = {10, 0, 110, 100};
    // Thing 2 jumps to the corner, partly off the screen: its two places stay apart, the new
    // one clipped to the screen.
    scene[2].bounds = {950, 950, 1100, 1100};
    // Thing 1's change touches part of the inexact thing 4, which then is repainted whole.
    scene[1].look = 7;
    damage.Update(scene, kScreen);
    ASSERT_FALSE(damage.whole());
    std::vector<PixelBox> boxes = damage.boxes();
    // The order of the boxes is not part of what is tested. The left edges 0, 200, 600 and 950 all
    // differ, so sorting by them gives one fixed order.
    std::sort(boxes.begin(), boxes.end(), [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x0; });
    // The second box joins thing 1, from 200,200 to 300,300, with thing 4, from 280,150 to
    // 400,260, which gives 200,150 to 400,300.
    const std::vector<PixelBox> want = {
        {0, 0, 110, 100}, {200, 150, 400, 300}, {600, 600, 700, 700}, {950, 950, 1000, 1000}};
    EXPECT_EQ(boxes, want);
}

TEST(DamageTrackerTest, AThingThatChangedItsPlaceInTheOrderIsRepaintedWhereItWasAndIs) {
    // Thing 3 overlaps thing 1 and is drawn under it, then over it and over thing 4 (a pin taken
    // by another parent): its place is repainted though it looks the same; the others are not.
    DamageTracker damage;
    const DrawnThing moved = Thing(3, {250, 250, 350, 350});
    const std::vector<DrawnThing> scene = {Thing(0, {0, 0, 100, 100}), moved, Thing(1, {200, 200, 300, 300}),
                                           Thing(4, {800, 0, 900, 100}), Thing(2, {600, 600, 700, 700})};
    damage.Update(scene, kScreen);
    damage.Update({scene[0], scene[2], scene[3], moved, scene[4]}, kScreen);
    ASSERT_FALSE(damage.whole());
    const std::vector<PixelBox> want = {moved.bounds};
    EXPECT_EQ(damage.boxes(), want);
}

TEST(DamageTrackerTest, ManyScatteredChangesAreMergedIntoAFewBoxes) {
    static int many[200];
    for (int count : {8, 200}) {
        DamageTracker damage;
        std::vector<DrawnThing> scene;
        for (int i = 0; i < count; ++i) {
            // 37 and 53 share no factor with 380, so the places scatter without repeating: i = 1
            // gives 37,53 and i = 11 gives 27,203. No box reaches beyond 391, so even one box
            // around them all stays near 15 percent of the screen.
            const int x = (i * 37) % 380, y = (i * 53) % 380;  // a cluster: a fifth of the screen
            scene.push_back({&many[i], 1, {x, y, x + 12, y + 12}, true});
        }
        damage.Update(scene, kScreen);
        // Every look changes while the places stay, so each thing needs repainting exactly where
        // it was.
        for (DrawnThing& t : scene) t.look = 9;
        damage.Update(scene, kScreen);
        ASSERT_FALSE(damage.whole()) << count;
        EXPECT_LE(damage.boxes().size(), DamageTracker::kMaxBoxes) << count;
        // Merging may enlarge boxes but must lose nothing: each thing has to fit entirely inside a
        // single box.
        for (const DrawnThing& t : scene) {
            bool covered = false;
            for (const PixelBox& box : damage.boxes()) covered = covered || box.Contains(t.bounds);
            EXPECT_TRUE(covered) << count << ": " << t.bounds.x0 << "," << t.bounds.y0;
        }
    }
}

}  // namespace
}  // namespace velmira_test
