#pragma once
// One whole dress, from the first screen to the final photo, played as a careful child would and
// only through the driver: consent, the five measurements, a dress from the grid, the cloth's
// tool steps, the machine, the stitching steered by eye, shoes, a necklace and a crown, the
// photo. The seed picks the dress, its fabric and the outfit among what is unlocked, the child's pauses
// between touches, whether her first seam goes astray and the stitching pattern she waits for;
// the game's own random numbers (seeded apart) draw the pattern each seam gets. The same seed on the same save plays
// the same run, in a window at play speed or headless at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "app/play/Child.h"
#include "app/play/Screens.h"

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace game {
class ItemDictionary;
}

namespace play {

struct AutoplayReport {
    std::optional<Stuck> stuck;  // none: the final photo was taken, or the play was stopped
    bool stopped = false;
    std::string dress;
    game::Fabric fabric;
    Outfit outfit;
    int pattern = -1;  // the stitching pattern sewn
    double gameSeconds = 0;
};

class Autoplay {
public:
    // A child's pause before each touch, in game seconds.
    static constexpr double kThinkMinSeconds = 1.6, kThinkMaxSeconds = 3.8;
    // How long the child looks at the final screen after the photo.
    static constexpr double kLastLookSeconds = 8;

    Autoplay(engine::Driver& driver, engine::World& world, std::uint64_t seed);
    // Plays from the first frame on. `stopped` ends the play early (a closed window).
    AutoplayReport Run(const std::function<bool()>& stopped = {});

private:
    std::string PickKey(const game::ItemDictionary& items);

    engine::World& world_;
    Child child_;
    std::mt19937_64 random_;
    std::mt19937_64 fabricRandom_;
    std::uint64_t seed_;
};

}  // namespace play
