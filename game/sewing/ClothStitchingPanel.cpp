#include "game/sewing/ClothStitchingPanel.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/services/GoogleAnalytics.h"
#include "game/sewing/DressTint.h"

namespace game {

void ClothStitchingPanel::Start() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    log().Log("Cloth num " + std::to_string(gm ? gm->dressSelectionIndex : 0));
    if (const engine::Color* colour = ColourOfChosenDress(*this, threadColors)) {
        Tint(dotLine, ThreadColour(*this, *colour));
        DressCloths(*this, cloth, *colour);
    }
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlaySweingSound();
    const int pattern = services().random->Range(0, kPatternCount);
    if (gm) gm->stichingThreadIndex = pattern;
    const bool firstSeam = !(gm && gm->isSeamRetry);
    if (gm) gm->isSeamRetry = false;
    const auto& shown = firstSeam && !gentlePatterns.empty() ? gentlePatterns : patterns;
    if (pattern < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(pattern)])
        shown[static_cast<std::size_t>(pattern)]->SetActive(true);
    else
        log().Warning("ClothStitchingPanel: no pattern " + std::to_string(pattern) + " in the scene");
    GoogleAnalytics::LogScreenView(world(), kScreenName);
}

void ClothStitchingPanel::OnDisable() {
    // The loop channel outlives the screen; home or back in mid-seam must not leave it sewing.
    // No lookup that would make a sound manager while the run is ending.
    if (SoundManager* sound = world().FindService<SoundManager>()) sound->StopInGameLoop();
}

void ClothStitchingPanel::OnRefreshButtonCicked() {
    menus::PlayClick(world());
    // The fresh copy sews the same dress again, on the pattern's own lane.
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) gm->isSeamRetry = true;
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenuToState(nav->NavigationStackPeek());
}

void ClothStitchingPanel::Describe(engine::Describer& d) {
    d.Field("threadColors", threadColors);
    d.Field("dotLine", dotLine);
    d.Field("cloth", cloth);
    d.Field("patterns", patterns);
    d.Field("gentlePatterns", gentlePatterns);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
