#include "game/dressup/FabricChooserPanel.h"

#include <charconv>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/FabricAhead.h"
#include "game/menus/MenuCalls.h"
#include "game/menus/SoundManager.h"

namespace game {
namespace {

// The swatch number in `text`, or none when it is not one of `count`.
std::optional<int> Number(std::string_view text, int count) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n >= count) return std::nullopt;
    return n;
}

void PutMark(engine::Node* mark, const std::vector<engine::Ref<engine::Node>>& swatches, int chosen) {
    if (!mark) return;
    engine::Node* swatch = chosen >= 0 && chosen < static_cast<int>(swatches.size())
                               ? swatches[static_cast<std::size_t>(chosen)].get()
                               : nullptr;
    mark->SetActive(swatch != nullptr);
    if (!swatch) return;
    mark->SetParent(swatch, false);
    mark->localPosition = {};
}

}  // namespace

void FabricChooserPanel::Start() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    dress_ = gm ? gm->dressSelectionIndex : 0;
    fabric_ = StoredFabric(world(), dress_);
    if (engine::TextureWidget* large = dressOnScreen.get())
        large->SetTexture(std::string(kDressPath) + std::to_string(dress_));
    // A plain colour is a tint of the one white disc: one picture for the whole row.
    if (const FabricPainter* painter = world().FindService<FabricPainter>())
        for (std::size_t i = 0; i < colourDiscs.size(); ++i)
            if (engine::TextureWidget* disc = colourDiscs[i].get())
                disc->color = painter->MainColour(dress_, static_cast<int>(i));
    Show();
}

void FabricChooserPanel::OnColourClicked(std::string_view number) {
    const std::optional<int> colour = Number(number, kFabricColours);
    if (!colour) {
        log().Warning("FabricChooserPanel: no fabric colour " + engine::Quoted(number));
        return;
    }
    Choose({*colour, fabric_.print});
}

void FabricChooserPanel::OnPrintClicked(std::string_view number) {
    const std::optional<int> print = Number(number, kFabricPrints);
    if (!print) {
        log().Warning("FabricChooserPanel: no fabric print " + engine::Quoted(number));
        return;
    }
    Choose({fabric_.colour, *print});
}

void FabricChooserPanel::Choose(Fabric fabric) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayButton2Sound();
    fabric_ = fabric;
    if (engine::PrefsStore* prefs = services().prefs) StoreFabric(*prefs, dress_, fabric_);
    CancelInvoke<&FabricChooserPanel::ReadyTheSewing>();
    Invoke<&FabricChooserPanel::ReadyTheSewing>(kReadyAfterSeconds);
    log().Log("Fabric " + std::to_string(fabric_.colour) + " " + std::to_string(fabric_.print) + " for dress " +
              std::to_string(dress_));
    Show();
}

void FabricChooserPanel::Show() {
    if (engine::TextureWidget* large = dressOnScreen.get()) ShowFabric(world(), *large, dress_, fabric_);
    for (std::size_t i = 0; i < printDiscs.size(); ++i)
        if (engine::TextureWidget* disc = printDiscs[i].get())
            ShowFabric(world(), *disc, dress_, {fabric_.colour, static_cast<int>(i)});
    PutMark(colourMark.get(), colourSwatches, fabric_.colour);
    PutMark(printMark.get(), printSwatches, fabric_.print);
}

void FabricChooserPanel::ReadyTheSewing() {
    if (FabricAhead* next = ahead.get()) next->Refresh();
}

void FabricChooserPanel::OnNextButtonClicked() {
    menus::PlayClick(world());
    // A fabric she chose is kept even if the game is closed while she sews.
    if (engine::PrefsStore* prefs = services().prefs; prefs && prefs->dirty()) prefs->Save();
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::GamePlayPanel);
}

void FabricChooserPanel::Describe(engine::Describer& d) {
    d.Field("dressOnScreen", dressOnScreen);
    d.Field("colourSwatches", colourSwatches);
    d.Field("printSwatches", printSwatches);
    d.Field("colourMark", colourMark);
    d.Field("printMark", printMark);
    d.Field("ahead", ahead);
    d.fields().emplace("fabricColour", [this] { return nlohmann::json(fabric_.colour); });
    d.fields().emplace("fabricPrint", [this] { return nlohmann::json(fabric_.print); });
    d.fields().emplace("dress", [this] { return nlohmann::json(dress_); });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
