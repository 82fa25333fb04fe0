#include "game/dressup/DressGridPanel.h"

#include <charconv>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/Fabric.h"
#include "game/dressup/ItemCells.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"
#include "game/rewards/EmitShineParticles.h"

namespace game {

void DressGridPanel::OnButtonClicked(std::string_view name) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayButton2Sound();
    GameManager* gm = Singleton<GameManager>::Instance(world());
    BaseItem* item = gm ? gm->dressDictionary.Find(name) : nullptr;
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (!item || ec != std::errc() || end != name.data() + name.size()) {
        log().Warning(std::string(TypeName()) + ": no dress " + engine::Quoted(name) + " in the catalogue");
        return;
    }
    itemsToUnlock = item;
    if (item->isLocked()) {
        OfferLockedItem(world(), *item, std::string(kUnlockPicturePath) + std::string(name), std::string(kCaption));
        return;
    }
    Choose(number);
}

void DressGridPanel::Choose(int number) {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    gm->dressSelectionIndex = number;
    log().Log("Cloth num " + std::to_string(number));
    ShowChosenDress();
}

void DressGridPanel::ShowChosenDress() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    const std::string key = std::to_string(gm->dressSelectionIndex);
    if (engine::TextureWidget* large = dressOnScreen.get()) {
        large->node().SetActive(true);
        large->SetTexture(std::string(kDressPath) + key);
        ShowStoredFabric(world(), *large, gm->dressSelectionIndex);
    }
    std::size_t cellIndex = 0;
    for (const ItemDictionary::Entry& entry : gm->dressDictionary) {
        engine::TextureWidget* picture =
            cellIndex < dressPictureInGrid.size() ? dressPictureInGrid[cellIndex].get() : nullptr;
        ++cellIndex;
        int number = 0;
        const auto [end, ec] = std::from_chars(entry.key.data(), entry.key.data() + entry.key.size(), number);
        if (picture && ec == std::errc() && end == entry.key.data() + entry.key.size())
            ShowStoredFabric(world(), *picture, number);
    }
    engine::Node* mark = chosenMark.get();
    if (!mark) return;
    std::size_t i = 0;
    for (const ItemDictionary::Entry& entry : gm->dressDictionary) {
        if (entry.key == key) break;
        ++i;
    }
    engine::Node* cell = i < dressInGrid.size() ? dressInGrid[i].get() : nullptr;
    mark->SetActive(cell != nullptr);
    if (!cell) return;
    mark->SetParent(cell, false);
    mark->localPosition = {};
}

void DressGridPanel::UpdateUiChanges() {
    InitializeDressArray();
    // The dress she tapped to unlock is hers now: it is the one she wants sewn.
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm || !itemsToUnlock || itemsToUnlock->isLocked()) return;
    for (const ItemDictionary::Entry& entry : gm->dressDictionary) {
        if (entry.item.get() != itemsToUnlock) continue;
        int number = 0;
        const auto [end, ec] = std::from_chars(entry.key.data(), entry.key.data() + entry.key.size(), number);
        if (ec == std::errc() && end == entry.key.data() + entry.key.size() && number != gm->dressSelectionIndex)
            Choose(number);
        return;
    }
}

void DressGridPanel::OnNextButtonClicked() {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayButtonClickSound();
    if (GameNavigationController* nav = GameNavigationController::Instance(world()))
        nav->PushPanel(GameState::FabricChooser);
    if (EmitShineParticles* shine = EmitShineParticles::Instance(world())) shine->EmitTheParticles();
}

void DressGridPanel::InitializeDressArray() {
    if (GameManager* gm = Singleton<GameManager>::Instance(world()))
        HideUnlockedMarks(gm->dressDictionary, dressInGrid);
}

void DressGridPanel::RewardUser() {
    if (itemsToUnlock) itemsToUnlock->SetIsLocked(false);
    InitializeDressArray();
}

void DressGridPanel::Describe(engine::Describer& d) {
    d.fields().emplace("itemsToUnlock",
                       [this] { return itemsToUnlock ? nlohmann::json(itemsToUnlock->LockKey()) : nlohmann::json(); });
    d.Field("skipBtn", skipBtn);
    d.Field("dressOnScreen", dressOnScreen);
    d.Field("dressInGrid", dressInGrid);
    d.Field("dressPictureInGrid", dressPictureInGrid);
    d.Field("chosenMark", chosenMark);
    d.fields().emplace("dressLocksShown", [this] { return nlohmann::json(LockMarksShown(dressInGrid)); });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
