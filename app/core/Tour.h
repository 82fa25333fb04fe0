#pragma once
// velmira --tour DIR: a screenshot of every screen and pop-up of the game, each caught in a
// moment that shows it at work, with plain file names (main-menu.png), and DIR/index.html, a
// contact sheet of them all with their names. No window and no sound: each stop plays from a
// fresh save of its own in a temporary folder, through the driver, as a child's finger would,
// so a player's saves are never touched and one stop cannot spoil the next.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Options.h"
#include "engine/core/World.h"
#include "game/navigation/GameState.h"
#include "scene/ScreenTable.h"

namespace engine {
class World;
}

namespace app {

// A picture of the screen table (scene/ScreenTable.cpp) with the state that must be on top when
// it is taken; a reward show must also be shown over that state (TourPicture::shown).
struct TourStop {
    const scene::TourPicture* picture = nullptr;
    game::GameState top;
};

// Every picture of every row, in the table's order.
const std::vector<TourStop>& TourStops();

// Plays a stop as the tour does, in a game of its own at the tour's picture size, and hands `atTheMoment` the world
// when its picture is due; the stop's answer is what that returns (empty when all is well), or the reason the moment
// could not be reached.
using AtTheMoment = std::function<std::string(engine::World& world)>;
std::string PlayTourStop(const Options& options, const TourStop& stop, const AtTheMoment& atTheMoment);

// The folder ready to write in (made when missing); the reason when it cannot be.
std::optional<std::string> PrepareTourFolder(const std::filesystem::path& dir);

// The contact sheet: one figure for each picture taken, in tour order, then the stops missed.
struct TourShot {
    const TourStop* stop = nullptr;
    std::string error;  // empty when the picture was written
};
std::string TourIndexHtml(const std::vector<TourShot>& shots, std::uint64_t seed);

// 0 when every picture and the sheet were written; 1 when a stop could not be reached or a file
// not written (the others are still written); 2 when the folder cannot be used.
int RunTour(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
