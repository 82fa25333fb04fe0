#include "app/play/Autoplay.h"

#include <vector>

#include "engine/core/World.h"
#include "game/core/BaseItem.h"
#include "game/core/GameManager.h"
#include "game/core/ItemDictionary.h"
#include "game/core/Singleton.h"

namespace play {

namespace {

// The choices draw from a stream of their own, apart from the pauses, so that a change in how
// often the child pauses keeps the dress and outfit of a seed.
constexpr std::uint64_t kChoiceStream = 0x9e3779b97f4a7c15ull;
// The fabric draws from one more, so that a seed keeps the dress and outfit it had before.
constexpr std::uint64_t kFabricStream = 0xbf58476d1ce4e5b9ull;

// On even seeds the child's first seam runs into a side and she starts it again with the
// refresh, so the autoplay also plays a lost seam. The pattern each seam gets is the game's
// draw, and the child has a favourite she waits for (letting other seams go astray): seeds 1, 2
// and 3 end on the straight seam, the zigzag and the wave, however the game's numbers fall.
int CarelessSeams(std::uint64_t seed) {
    return seed % 2 == 0 ? 1 : 0;
}

int FavouritePattern(std::uint64_t seed) {
    constexpr int kStraight = 0, kWave = 1, kZigzag = 2;
    constexpr int kBySeed[] = {kWave, kStraight, kZigzag};
    return kBySeed[seed % 3];
}

}  // namespace

Autoplay::Autoplay(engine::Driver& driver, engine::World& world, std::uint64_t seed)
    : world_(world),
      child_(driver, world, seed),
      random_(seed ^ kChoiceStream),
      fabricRandom_(seed ^ kFabricStream),
      seed_(seed) {
    child_.SetThinking(kThinkMinSeconds, kThinkMaxSeconds);
}

std::string Autoplay::PickKey(const game::ItemDictionary& items) {
    std::vector<std::string> unlocked;
    for (const auto& entry : items)
        if (entry.item && !entry.item->isLocked()) unlocked.push_back(entry.key);
    if (unlocked.empty()) return {};
    return unlocked[std::uniform_int_distribution<std::size_t>(0, unlocked.size() - 1)(random_)];
}

AutoplayReport Autoplay::Run(const std::function<bool()>& stopped) {
    AutoplayReport report;
    child_.SetStopped(stopped);
    try {
        StartPlaying(child_);
        Measure(child_);
        game::GameManager* gm = game::Singleton<game::GameManager>::Instance(world_);
        if (!gm) child_.Fail("no game manager");
        report.dress = PickKey(gm->dressDictionary);
        if (report.dress.empty()) child_.Fail("no dress is unlocked");
        ChooseDress(child_, report.dress);
        report.fabric = {std::uniform_int_distribution<int>(0, game::kFabricColours - 1)(fabricRandom_),
                         std::uniform_int_distribution<int>(0, game::kFabricPrints - 1)(fabricRandom_)};
        ChooseFabric(child_, report.fabric);
        PrepareTheCloth(child_);
        SetUpTheMachine(child_);
        report.pattern = Stitch(child_, CarelessSeams(seed_), FavouritePattern(seed_));
        report.outfit = {PickKey(gm->shoesDictionary), PickKey(gm->necklessDictionary), PickKey(gm->crownsDictionary)};
        DressUp(child_, report.outfit);
        TakeThePhoto(child_);
        // The child stays a moment with the photo, while the balloons go up.
        child_.SetStep("the final photo");
        child_.Wait(kLastLookSeconds);
    } catch (const Stuck& stuck) {
        report.stuck = stuck;
    } catch (const Stopped&) {
        report.stopped = true;
    }
    report.gameSeconds = child_.Now();
    return report;
}

}  // namespace play
