#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/sewing/MachineCloth.h"
#include "game/sewing/MachineThread.h"
#include "game/sewing/StitchMachine.h"
#include "game/sewing/StitchingPanel.h"
#include "scene/DressColours.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;
using platform::AnalyticsReport;

// A fresh installation: consent given, then the set-up screen pushed as a tester would.
class MachineSetUpTest : public DrivenSceneTest {
protected:
    void PushSetUp() {
        Ok(driver->Push("StitchingPanel"));
        machine = world->FindObjectOfType<game::StitchMachine>();
        cloth = world->FindObjectOfType<game::MachineCloth>();
        thread = world->FindObjectOfType<game::MachineThread>();
        ASSERT_TRUE(machine && cloth && thread);
        target = world->FindWithTag(game::MachinePiece::kTargetTag);
        ASSERT_NE(target, nullptr);
        Ok(driver->Wait(1.2));  // the resting places are committed
    }
    static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
    static bool HintVisible(const engine::Node* hint) {
        return Shown(hint) && hint->GetComponent<engine::TextureWidget>()->enabled();
    }
    static bool Touchable(const game::MachinePiece* piece) {
        return piece->node().GetComponent<engine::BoxCollider>()->enabled();
    }
    static bool Pulsing(const game::MachinePiece* piece) {
        return piece->node().GetComponent<engine::TweenScale>()->enabled();
    }
    int ScreenViews(const std::string& screen) const {
        int n = 0;
        for (const auto& r : analytics.reports()) n += r == AnalyticsReport::ScreenView(screen) ? 1 : 0;
        return n;
    }

    // Found in the world by PushSetUp and not owned here; all four are null until it has run.
    game::StitchMachine* machine = nullptr;
    game::MachineCloth* cloth = nullptr;
    game::MachineThread* thread = nullptr;
    engine::Node* target = nullptr;
};

TEST_F(MachineSetUpTest, MachineClothAndThreadInThatOrderLeadToTheStitchingScreen) {
    PushSetUp();
    const engine::Vec3 clothRest = cloth->node().position(), threadRest = thread->node().position();
    // Out of order: neither can be taken, and nothing changes.
    EXPECT_FALSE(driver->Drag("MachineCloth", "Machine")["ok"].get<bool>());
    EXPECT_FALSE(driver->Drag("MachineThread", "Machine")["ok"].get<bool>());
    EXPECT_EQ(cloth->node().position(), clothRest);
    EXPECT_EQ(thread->node().position(), threadRest);
    EXPECT_FALSE(Pulsing(cloth) || Pulsing(thread) || Shown(cloth->gesture.get()) || Shown(thread->gesture.get()));

    Ok(driver->Drag("StitchMachine", "Machine"));
    Ok(driver->Wait(1.5));
    EXPECT_LT(engine::Vec3::Distance(machine->node().position(), target->position()), 1e-4f);
    EXPECT_TRUE(Shown(machine->pins.get()));
    EXPECT_FALSE(Touchable(machine));
    EXPECT_FALSE(HintVisible(machine->gesture.get()));
    EXPECT_TRUE(Touchable(cloth) && Pulsing(cloth) && Shown(cloth->gesture.get()));
    EXPECT_FALSE(Touchable(thread));

    Ok(driver->Drag("MachineCloth", "Machine"));
    Ok(driver->Wait(1.5));
    EXPECT_LT(engine::Vec3::Distance(cloth->node().position(), target->position() + game::MachineCloth::kOffset),
              1e-4f);
    EXPECT_EQ(cloth->GetComponent<engine::TextureWidget>()->texture()->path, "Machine/ClothPlaced");
    EXPECT_NEAR(target->GetComponent<engine::BoxCollider>()->size.x, 200 * engine::kWorldPerDesignPixel, 1e-6);
    EXPECT_TRUE(Touchable(thread) && Pulsing(thread) && Shown(thread->gesture.get()));

    Ok(driver->Drag("MachineThread", "Machine"));
    EXPECT_FALSE(target->GetComponent<engine::BoxCollider>()->enabled());
    Ok(driver->Wait(2));
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "StitchingPanel", "ClothStitchingPanel"}));
    EXPECT_EQ(ScreenViews("Sewing Machine SetUp Screen"), 1);
    EXPECT_EQ(ScreenViews("Cloth Stiching Screen"), 1);
    EXPECT_EQ(LogLinesStartingWith("Cloth num "), (Names{"Cloth num 0"}));
}

// Once the thread is on, the target is off: even a collider over it again (the spool's own,
// switched back on here) starts no second contact, which would lock the spool once more and
// schedule a second push of the stitching screen.
TEST_F(MachineSetUpTest, TheThreadsContactSwitchesTheTargetOffSoTheScreenIsPushedOnce) {
    PushSetUp();
    Ok(driver->Drag("StitchMachine", "Machine"));
    Ok(driver->Wait(1.5));
    Ok(driver->Drag("MachineCloth", "Machine"));
    Ok(driver->Wait(1.5));
    // Press and MoveToTag instead of Drag keep the finger down through the contact, so that the
    // release can be checked as a step of its own.
    Ok(driver->Press("MachineThread"));
    Ok(driver->MoveToTag("Machine"));
    auto* spool = thread->node().GetComponent<engine::BoxCollider>();
    auto* place = target->GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(spool->enabled());
    EXPECT_FALSE(place->enabled());
    spool->SetEnabled(true);
    Ok(driver->Wait(1.0));
    // A contact switches the spool's collider off, as seen above, so finding it still on after a
    // second over the target shows that no new contact took place.
    EXPECT_TRUE(spool->enabled()) << "a second contact locked the spool again";
    Ok(driver->Release());
    EXPECT_FALSE(HintVisible(thread->gesture.get())) << "a release after the contact shows no hint";
    // Leaves time for a second push, had one been scheduled, to show up in the counts below.
    Ok(driver->Wait(3));
    EXPECT_EQ(ScreenViews("Cloth Stiching Screen"), 1);
    EXPECT_EQ(LogLinesStartingWith("Cloth num ").size(), 1u);
}

TEST_F(MachineSetUpTest, APressedPieceStopsPulsingAtScaleOneAndReleasedShortGlidesBackWithItsHint) {
    PushSetUp();
    Ok(driver->Wait(0.35));  // mid-pulse
    // Without this the check for scale one after the press would also pass for a piece that had
    // never pulsed.
    ASSERT_NE(machine->node().localScale, engine::Vec3::One());
    const engine::Vec3 rest = machine->node().position();
    Ok(driver->Press("StitchMachine"));
    EXPECT_EQ(machine->node().localScale, engine::Vec3::One());
    EXPECT_FALSE(Pulsing(machine));
    EXPECT_FALSE(Shown(machine->gesture.get()));
    // Moves 0.3 world units up from rest and lets go there, with no contact made.
    Ok(driver->MoveTo({rest.x, rest.y + 0.3f}));
    Ok(driver->Release());
    // The hint is back at the release itself, before the piece has had time to glide home.
    EXPECT_TRUE(HintVisible(machine->gesture.get()));
    Ok(driver->Wait(2));
    EXPECT_LT(engine::Vec3::Distance(machine->node().position(), rest), 0.01f);
    EXPECT_TRUE(Touchable(machine));
}

TEST_F(MachineSetUpTest, TheClothPicturesTakeTheChosenDressesColour) {
    gm().dressSelectionIndex = 5;
    PushSetUp();
    auto* panel = world->FindObjectOfType<game::StitchingPanel>();
    ASSERT_EQ(panel->objectsOnScreen.size(), 2u);
    for (const auto& widget : panel->objectsOnScreen) EXPECT_EQ(widget->color, scene::kDressColours[5].cloth);
    EXPECT_EQ(cloth->GetComponent<engine::TextureWidget>(), panel->objectsOnScreen[0].get());
}

}  // namespace
}  // namespace scenetest
