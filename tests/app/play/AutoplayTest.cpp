// The autoplay on the start scene in-process: where a screen does not let it go on, it reports
// the screen and the step, having waited its patience and no longer.
#include "app/play/Autoplay.h"

#include <gtest/gtest.h>

#include "engine/driver/Driver.h"
#include "game/navigation/PanelTemplate.h"
#include "tests/scene/PlaceholderPanel.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

class AutoplayTest : public SceneTest {};

TEST_F(AutoplayTest, AScreenWithoutItsToolIsReportedWithItsStep) {
    Launch();
    // The measurement screen comes up without its tape.
    for (const engine::Ref<game::BasePanel>& panel : nav().panels)
        if (auto* t = dynamic_cast<game::PanelTemplate*>(panel.get()); t && t->state == game::GameState::SelectionScene)
            t->build = [](engine::World& w, engine::Node& parent) -> engine::Node& {
                return scenetest::BuildPlaceholderPanel(w, parent, game::GameState::SelectionScene, false);
            };
    engine::Driver driver(*world);
    const play::AutoplayReport report = play::Autoplay(driver, *world, 1).Run();
    ASSERT_TRUE(report.stuck.has_value());
    EXPECT_EQ(report.stuck->screen, "SelectionScene");
    EXPECT_EQ(report.stuck->step, "measurement 1");
    EXPECT_NE(report.stuck->reason.find("drag MeasurementTape MeterTape"), std::string::npos) << report.stuck->reason;
    EXPECT_LT(report.gameSeconds, 60) << "gave up after its patience";
    EXPECT_EQ(report.pattern, -1);
}

}  // namespace
}  // namespace scenetest
