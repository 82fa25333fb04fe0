#include "game/dressup/DressupPanel.h"

#include <array>
#include <charconv>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "engine/services/Services.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/Fabric.h"
#include "game/dressup/ItemCells.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/services/GoogleAnalytics.h"

namespace game {
namespace {

// Where each category's items, cells, layer and choice live, and its pictures and caption.
struct CategoryParts {
    std::string_view layerName;
    ItemDictionary GameManager::*items;
    std::vector<engine::Ref<engine::Node>> DressupPanel::*cells;
    engine::Ref<engine::TextureWidget> DressupPanel::*layer;
    std::string GameManager::*choice;
    std::string_view unlockPicture;  // + key: the picture on the reward pop-ups
    std::string_view caption;
    std::string_view worn;  // + key: the layer's picture on the girl
};

// Indexed by Category, so the rows must keep the enum's order; with the second and third swapped,
// a tap on a shoe would look its key up among the necklaces.
constexpr std::array<CategoryParts, DressupPanel::kCategoryCount> kParts = {{
    {"dress", &GameManager::dressDictionary, &DressupPanel::dressInGrid, &DressupPanel::dress, &GameManager::dressIndex,
     "Congratz/Dresses/", "Dress", "Dressup/"},
    {"shoes", &GameManager::shoesDictionary, &DressupPanel::shoesInGrid, &DressupPanel::shoes, &GameManager::shoesIndex,
     "Congratz/Shoes/", "Shoes", "Shoes/"},
    {"neckless", &GameManager::necklessDictionary, &DressupPanel::necklessInGrid, &DressupPanel::neckless,
     &GameManager::necklessIndex, "Congratz/Necklaces/", "Necklace", "Neckless/"},
    {"crowns", &GameManager::crownsDictionary, &DressupPanel::crownsInGrid, &DressupPanel::crowns,
     &GameManager::crownIndex, "Congratz/Crowns/", "Crown", "Crowns/"},
}};

std::string Path(std::string_view folder, std::string_view key) {
    return std::string(folder) + std::string(key);
}

// A layer shows the item under `folder` with `key`, or no picture without a key; a dress in the
// fabric last chosen for it.
void Wear(engine::World& world, engine::TextureWidget* layer, std::string_view folder, std::string_view key) {
    if (!layer) return;
    if (key.empty())
        layer->SetTexture(std::shared_ptr<const engine::Texture>());
    else
        layer->SetTexture(Path(folder, key));
    int dress = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), dress);
    if (folder == kParts[DressupPanel::kDress].worn && ec == std::errc() && end == key.data() + key.size())
        ShowStoredFabric(world, *layer, dress);
    else
        layer->repaint = {};
}

}  // namespace

void DressupPanel::Start() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    tempDress = gm->dressSelectionIndex;
    tempDressIndex = std::to_string(tempDress);
    Wear(world(), dress.get(), kParts[kDress].worn, tempDressIndex);
    gm->dressIndex = tempDressIndex;
    // Every item a layer may be given, so a renderer can have them ready before a tap.
    for (const CategoryParts& parts : kParts)
        if (engine::TextureWidget* layer = (this->*parts.layer).get()) {
            layer->upcoming.clear();
            for (const ItemDictionary::Entry& entry : gm->*parts.items)
                layer->upcoming.push_back(services().resources->LoadTexture(Path(parts.worn, entry.key)));
        }
    for (Category category : {kShoes, kNeckless, kCrowns}) {
        const CategoryParts& parts = kParts[category];
        Wear(world(), (this->*parts.layer).get(), parts.worn, gm->*parts.choice);
    }
    std::size_t cell = 0;
    for (const ItemDictionary::Entry& entry : gm->dressDictionary) {
        engine::TextureWidget* picture = cell < dressPictureInGrid.size() ? dressPictureInGrid[cell].get() : nullptr;
        ++cell;
        int number = 0;
        const auto [end, ec] = std::from_chars(entry.key.data(), entry.key.data() + entry.key.size(), number);
        if (picture && ec == std::errc() && end == entry.key.data() + entry.key.size())
            ShowStoredFabric(world(), *picture, number);
    }
    UpdateUiChanges();
    GoogleAnalytics::LogScreenView(world(), kScreenName);
}

void DressupPanel::OpenGrid(Category category) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayButtonClickSound();
    // Closing all the grids first leaves at most one open, and tapping the category already on
    // show keeps it open.
    for (const engine::Ref<engine::Node>& grid : sideGrids)
        if (grid) grid->SetActive(false);
    // The scene may supply fewer grids than there are categories; a category without one just
    // closes the others.
    if (static_cast<std::size_t>(category) < sideGrids.size() && sideGrids[category])
        sideGrids[category]->SetActive(true);
}

void DressupPanel::Select(Category category, std::string_view name) {
    if (name == kDelete) {
        TakeOff(category);
        return;
    }
    GameManager* gm = Singleton<GameManager>::Instance(world());
    const CategoryParts& parts = kParts[category];
    BaseItem* item = gm ? (gm->*parts.items).Find(name) : nullptr;
    if (!item) {
        log().Warning("DressupPanel: no " + std::string(parts.caption) + " " + engine::Quoted(name) +
                      " in the catalogue");
        return;
    }
    itemsToUnlock = item;
    if (item->isLocked()) {
        OfferLockedItem(world(), *item, Path(parts.unlockPicture, name), std::string(parts.caption));
        return;
    }
    if (EmitShineParticles* shine = EmitShineParticles::Instance(world())) shine->EmitTheParticles();
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayButton2Sound();
    Wear(world(), (this->*parts.layer).get(), parts.worn, name);
    gm->*parts.choice = std::string(name);
}

void DressupPanel::TakeOff(Category category) {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    const CategoryParts& parts = kParts[category];
    if (category == kDress) {
        log().Log("Delete Button");
        Wear(world(), dress.get(), parts.worn, std::to_string(tempDress));
        gm->dressIndex = tempDressIndex;
        return;
    }
    gm->*parts.choice = std::string();
    Wear(world(), (this->*parts.layer).get(), parts.worn, {});
}

void DressupPanel::OnNextButtonClicked() {
    if (EmitShineParticles* shine = EmitShineParticles::Instance(world())) shine->EmitTheParticles();
    if (GameNavigationController* nav = GameNavigationController::Instance(world()))
        nav->PushPanel(GameState::FinalPanel);
}

void DressupPanel::UpdateUiChanges() {
    for (Category category : {kDress, kShoes, kNeckless, kCrowns}) InitializeArray(category);
}

void DressupPanel::RewardUser() {
    if (itemsToUnlock) itemsToUnlock->SetIsLocked(false);
    UpdateUiChanges();
}

void DressupPanel::InitializeArray(Category category) {
    if (GameManager* gm = Singleton<GameManager>::Instance(world()))
        HideUnlockedMarks(gm->*kParts[category].items, this->*kParts[category].cells);
}

void DressupPanel::Describe(engine::Describer& d) {
    d.fields().emplace("itemsToUnlock",
                       [this] { return itemsToUnlock ? nlohmann::json(itemsToUnlock->LockKey()) : nlohmann::json(); });
    d.Field("sideGrids", sideGrids);
    d.Field("dress", dress);
    d.Field("shoes", shoes);
    d.Field("neckless", neckless);
    d.Field("crowns", crowns);
    d.Field("dressInGrid", dressInGrid);
    d.Field("dressPictureInGrid", dressPictureInGrid);
    d.Field("shoesInGrid", shoesInGrid);
    d.Field("necklessInGrid", necklessInGrid);
    d.Field("crownsInGrid", crownsInGrid);
    d.Field("tempDress", tempDress);
    d.Field("tempDressIndex", tempDressIndex);
    // What the driver and tests read back: the layers' pictures and the marks on show.
    for (const CategoryParts& parts : kParts) {
        d.fields().emplace(std::string(parts.layerName) + "Picture", [this, &parts] {
            const engine::TextureWidget* layer = (this->*parts.layer).get();
            return layer && layer->texture() ? nlohmann::json(layer->texture()->path) : nlohmann::json();
        });
    }
    d.fields().emplace("locksShown", [this] {
        nlohmann::json shown = nlohmann::json::object();
        for (const CategoryParts& parts : kParts)
            shown[std::string(parts.layerName)] = LockMarksShown(this->*parts.cells);
        return shown;
    });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
