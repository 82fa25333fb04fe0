// Her fabric, chosen between the dress grid and the sewing: the dress shows each swatch at once,
// the choice is kept for that dress, the grid and the sewing show it, and a fabric unlocks
// nothing. Played through the start scene and the driver on a fresh data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/driver/Driver.h"
#include "engine/services/Resources.h"
#include "engine/ui/Widget.h"
#include "game/dressup/DressGridPanel.h"
#include "game/dressup/FabricAhead.h"
#include "game/dressup/FabricChooserPanel.h"
#include "game/sewing/GamePlay.h"
#include "scene/DressColours.h"
#include "scene/FabricArt.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;

// The lime dress (2): its main colour and shade as its art has them.
constexpr std::uint32_t kLime = 0xC4E77A, kLimeShade = 0x97C94F;
// The blue swatch (5) and the stripes (2).
constexpr int kBlue = 5, kStripes = 2;

class FabricChooserTest : public DrivenSceneTest {
protected:
    void ToTheChooser(const std::string& dress) {
        Ok(driver->Push("DressSelection"));
        Ok(driver->Wait(0.5));
        Ok(driver->Click("OnButtonClicked", dress));
        Ok(driver->Click("OnNextButtonClicked"));
        ASSERT_EQ(nav().NavigationStackPeek(), GameState::FabricChooser);
    }
    game::FabricChooserPanel& Chooser() {
        auto* panel = dynamic_cast<game::FabricChooserPanel*>(nav().CreatedPanel(GameState::FabricChooser));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    static std::string MarkedOn(const engine::Ref<engine::Node>& mark) {
        return mark && mark->activeInHierarchy() && mark->parent() ? mark->parent()->name() : "none";
    }
    static std::string TileOf(const engine::Repaint& repaint) {
        return repaint.print && repaint.print->tile ? repaint.print->tile->path : "none";
    }
};

TEST_F(FabricChooserTest, EachSwatchShowsOnTheDressAtOnceAndTheChoiceIsKeptForThatDress) {
    ToTheChooser("2");
    game::FabricChooserPanel& chooser = Chooser();
    // It opens on the dress as it is: its own colour, no print, and the first swatch of each row.
    EXPECT_EQ(chooser.dressOnScreen->texture()->path, "Dress/2");
    EXPECT_TRUE(chooser.dressOnScreen->repaint.empty());
    EXPECT_EQ(MarkedOn(chooser.colourMark), "Colour0");
    EXPECT_EQ(MarkedOn(chooser.printMark), "Print0");

    Ok(driver->Click("OnColourClicked", std::to_string(kBlue)));
    const scene::FabricTones blue = scene::FabricArt::Tones(2, kBlue);
    EXPECT_EQ(chooser.dressOnScreen->repaint.swaps,
              (std::vector<engine::ColourSwap>{{kLime, blue.main}, {kLimeShade, blue.shade}, {0xE2F5B8, blue.light}}));
    EXPECT_FALSE(chooser.dressOnScreen->repaint.print);
    EXPECT_EQ(MarkedOn(chooser.colourMark), "Colour5");
    Ok(driver->Click("OnPrintClicked", std::to_string(kStripes)));
    EXPECT_EQ(TileOf(chooser.dressOnScreen->repaint), "Fabric/Prints/Stripes");
    EXPECT_EQ(chooser.dressOnScreen->repaint.print->on, kLime) << "the print lies on the cloth's main colour";
    EXPECT_EQ(MarkedOn(chooser.printMark), "Print2");
    // Every print swatch shows its print on the colour chosen.
    EXPECT_EQ(TileOf(chooser.printDiscs[3]->repaint), "Fabric/Prints/Hearts");
    EXPECT_EQ(chooser.printDiscs[3]->repaint.swaps.at(0).to, blue.main);
    EXPECT_EQ(LogLinesStartingWith("Fabric 5 2 for dress 2"), Names{"Fabric 5 2 for dress 2"});
    // A swatch the scene does not have is refused with a warning and changes nothing.
    chooser.OnColourClicked("8");
    chooser.OnPrintClicked("dots");
    EXPECT_EQ(chooser.fabric(), (game::Fabric{kBlue, kStripes}));
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "FabricChooserPanel: no fabric colour \"8\""));

    Ok(driver->Click("OnNextButtonClicked"));
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::GamePlayPanel);
    EXPECT_EQ(null.prefs.GetInt("FabricColour_2"), kBlue);
    EXPECT_EQ(null.prefs.GetInt("FabricPrint_2"), kStripes);
    // The cloth on the sewing table: the colour in its repaint, the tint white.
    auto* gamePlay = dynamic_cast<game::GamePlay*>(nav().CreatedPanel(GameState::GamePlayPanel));
    ASSERT_NE(gamePlay, nullptr);
    for (std::size_t i = 0; i < game::GamePlay::kTintedCloths; ++i) {
        EXPECT_EQ(gamePlay->cloths[i]->color, (engine::Color{1, 1, 1, 1})) << i;
        EXPECT_EQ(TileOf(gamePlay->cloths[i]->repaint), "Fabric/Prints/Stripes") << i;
    }

    // Next time, after a new launch: the grid shows the lime dress in it, and only that one, and
    // the chooser opens on it. The locks are as they were.
    Restart();
    Drive();
    Ok(driver->Wait(1.2));
    ToTheChooser("2");
    EXPECT_EQ(Value("FabricChooserPanel.fabricColour"), kBlue);
    EXPECT_EQ(Value("FabricChooserPanel.fabricPrint"), kStripes);
    nav().PopMenuToState(GameState::DressSelection);
    Ok(driver->Frames(1));
    auto* grid = dynamic_cast<game::DressGridPanel*>(nav().CreatedPanel(GameState::DressSelection));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->dressPictureInGrid.size(), 9u);
    for (std::size_t i = 0; i < grid->dressPictureInGrid.size(); ++i)
        EXPECT_EQ(TileOf(grid->dressPictureInGrid[i]->repaint), i == 2 ? "Fabric/Prints/Stripes" : "none") << i;
    EXPECT_EQ(Value("DressSelectionScript.dressLocksShown"),
              (std::vector<bool>{false, false, false, false, false, true, true, true, true}));
}

TEST_F(FabricChooserTest, NextAtOnceSewsTheDressAsItsArtHasItAndStoresNothing) {
    ToTheChooser("4");
    Ok(driver->Click("OnNextButtonClicked"));
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::GamePlayPanel);
    EXPECT_FALSE(null.prefs.HasKey("FabricColour_4"));
    EXPECT_FALSE(null.prefs.HasKey("FabricPrint_4"));
    auto* gamePlay = dynamic_cast<game::GamePlay*>(nav().CreatedPanel(GameState::GamePlayPanel));
    ASSERT_NE(gamePlay, nullptr);
    for (std::size_t i = 0; i < game::GamePlay::kTintedCloths; ++i) {
        EXPECT_EQ(gamePlay->cloths[i]->color, scene::kDressColours[4].cloth) << i;
        EXPECT_TRUE(gamePlay->cloths[i]->repaint.empty()) << i;
    }
}

// What a renderer makes ahead while the chooser shows: hidden copies of the sewing table's cloth
// pictures, each in the fabric of her last tap and at the size the table draws it, so the table's
// first frame finds her fabric made; with the default fabric, nothing to make.
TEST_F(FabricChooserTest, TheSewingTablesClothIsReadiedInEachChoiceAtItsSizeThere) {
    struct Look {
        std::string path, repaint;
        float width = 0, height = 0;
        bool operator==(const Look&) const = default;
    };
    auto look = [](const engine::TextureWidget& w) {
        const engine::Vec3 scale = w.node().lossyScale();
        return Look{w.texture() ? w.texture()->path : "none", w.repaint.Key(), w.width() * scale.x,
                    w.height() * scale.y};
    };
    ToTheChooser("2");
    game::FabricChooserPanel& chooser = Chooser();
    ASSERT_TRUE(chooser.ahead);
    for (const auto& copy : chooser.ahead->pictures) {
        EXPECT_FALSE(copy->node().activeInHierarchy());
        EXPECT_EQ(copy->texture(), nullptr) << "the default fabric needs nothing made";
    }
    Ok(driver->Click("OnColourClicked", std::to_string(kBlue)));
    Ok(driver->Click("OnPrintClicked", std::to_string(kStripes)));
    // Once her choice has held for a moment.
    Ok(driver->Wait(game::FabricChooserPanel::kReadyAfterSeconds + 0.1));
    std::vector<Look> ahead;
    for (const auto& copy : chooser.ahead->pictures) ahead.push_back(look(*copy));

    Ok(driver->Click("OnNextButtonClicked"));
    auto* gamePlay = dynamic_cast<game::GamePlay*>(nav().CreatedPanel(GameState::GamePlayPanel));
    ASSERT_NE(gamePlay, nullptr);
    for (std::size_t i = 0; i < game::GamePlay::kTintedCloths; ++i) {
        const Look shown = look(*gamePlay->cloths[i]);
        EXPECT_NE(shown.repaint, "");
        EXPECT_NE(std::find(ahead.begin(), ahead.end(), shown), ahead.end())
            << shown.path << " at " << shown.width << " x " << shown.height << " was not readied";
    }
}

}  // namespace
}  // namespace scenetest
