#include "game/dressup/FinalPhotoPanel.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/services/Translate.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/CaptureScreenShot.h"
#include "game/dressup/Fabric.h"
#include "game/dressup/ShareScreenshot.h"
#include "game/menus/GrownUpsGate.h"
#include "game/menus/MenuCalls.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/GoogleAnalytics.h"

namespace game {
namespace {

// One locked dress is enough for true; an empty dictionary gives false.
bool AnyDressLocked(const GameManager& gm) {
    return std::any_of(gm.dressDictionary.begin(), gm.dressDictionary.end(),
                       [](const ItemDictionary::Entry& e) { return e.item->isLocked(); });
}

}  // namespace

void FinalPhotoPanel::Start() {
    ShowAd();
    StartCoroutine(ActiveRateUs());
    ShowNextCharacterButtons();
    ShowLayers();
    Invoke<&FinalPhotoPanel::OnBalloonsUp>(kFirstBalloonsSeconds);
    Invoke<&FinalPhotoPanel::OnFinalSound>(kFinalSoundSeconds);
    GoogleAnalytics::LogScreenView(world(), kScreenName);
    GameManager* gm = Singleton<GameManager>::Instance(world());
    // Without a game manager the button stays as the scene has it.
    if (moreGamesButton && gm && !gm->HasMoreApps()) moreGamesButton->SetActive(false);
}

void FinalPhotoPanel::ShowAd() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) {
        ads->HideBannerAd();
        ads->ShowAd(eAdsLoop::GAMEOVER);
    }
}

engine::Task FinalPhotoPanel::ActiveRateUs() {
    const engine::Input& input = world().input();
    const double start = world().time().time;
    double quietSince = start;
    std::uint64_t presses = input.presses();
    const auto now = [this] { return world().time().time; };
    // Not before kRateUsSeconds, nor while her finger may be on its way to the photo button.
    while (now() - start < kRateUsSeconds - 1e-6 ||
           !((photo && photo->taken()) || now() - quietSince >= kRateUsQuietSeconds - 1e-6)) {
        co_await engine::NextFrame{};
        if (input.presses() != presses || input.pointerDown()) {
            presses = input.presses();
            quietSince = now();
        }
    }
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm || gm->Game_Rated() || gm->isRate) co_return;
    GameNavigationController* nav = menus::Navigation(world(), kTypeName);
    if (!nav) co_return;
    // Never into a picture being taken, nor over the gate: the prompt waits for the screen.
    while (!ScreenIsFree(*nav)) co_await engine::NextFrame{};
    menus::PushUnasked(world(), *nav, GameState::RateUsPopUp);
    gm->isRate = true;
}

// The screen is free when no offButton node is hidden, as they are during a share, and this
// panel's state is on top of the stack. Unset nodes count as shown. The empty test must precede
// back(), which is undefined on an empty vector.
bool FinalPhotoPanel::ScreenIsFree(const GameNavigationController& nav) const {
    const bool buttonsShown = std::all_of(offButton.begin(), offButton.end(),
                                          [](const engine::Ref<engine::Node>& n) { return !n || n->activeSelf(); });
    return buttonsShown && !nav.navigationStack().empty() && nav.navigationStack().back() == state;
}

void FinalPhotoPanel::ShowNextCharacterButtons() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    // Without a game manager this is false, so the unlocked button shows. The two buttons get
    // opposite values, so they are not switched on together.
    lockPref = gm && AnyDressLocked(*gm);
    if (nextCharacterLocked) nextCharacterLocked->SetActive(lockPref);
    if (nextCharacterButton) nextCharacterButton->SetActive(!lockPref);
}

void FinalPhotoPanel::ShowLayers() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    const std::array<std::string, 4> paths = {
        gm->dressIndex.empty() ? "" : "Dressup/" + gm->dressIndex,
        gm->shoesIndex.empty() ? "" : "Shoes/" + gm->shoesIndex,
        gm->crownIndex.empty() ? "" : "Crowns/" + gm->crownIndex,
        gm->necklessIndex.empty() ? "" : "Neckless/" + gm->necklessIndex,
    };
    for (std::size_t i = 0; i < paths.size() && i < screenItems.size(); ++i) {
        engine::TextureWidget* layer = screenItems[i].get();
        if (!layer) continue;
        // A choice that is none shows nothing; so does a missing picture, which is logged.
        if (paths[i].empty())
            layer->SetTexture(std::shared_ptr<const engine::Texture>());
        else if (!layer->SetTexture(paths[i]))
            log().Warning("FinalPhotoPanel: no picture " + paths[i] + "; its layer stays empty");
        // The dress she sewed, in the fabric she chose for it.
        int dress = 0;
        const std::string& key = gm->dressIndex;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), dress);
        if (i == 0 && !key.empty() && ec == std::errc() && end == key.data() + key.size())
            ShowStoredFabric(world(), *layer, dress);
        else
            layer->repaint = {};
    }
}

void FinalPhotoPanel::OnFinalSound() {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayFinalSound();
}

void FinalPhotoPanel::OnBalloonsUp() {
    // The last index is inclusive and cut to the list: 3 balloons allow at most 2, and an empty
    // list gives -1. The size is cast to int before the subtraction because an unsigned 0 - 1
    // would wrap to a huge value.
    const int last = std::min<int>(kLastBalloon, static_cast<int>(balloons.size()) - 1);
    for (int i = kFirstBalloon; i <= last; ++i) {
        engine::TweenPosition* balloon = balloons[static_cast<std::size_t>(i)].get();
        if (!balloon) continue;
        // Rewound first, so that each round plays the whole movement again.
        balloon->ResetToBeginning();
        balloon->PlayForward();
    }
    // Books its own next call, so the single call from Start keeps the rounds going; a call from
    // elsewhere would add a second chain beside it.
    Invoke<&FinalPhotoPanel::OnBalloonsUp>(kBalloonsEverySeconds);
}

void FinalPhotoPanel::UpdateUiChanges() {
    ShowNextCharacterButtons();
}

void FinalPhotoPanel::OnShareButtonClicked() {
    menus::PlayClick(world());
    // The share is handed over as a callback, so the buttons stay as they are until the gate calls
    // ShareAfterGate.
    GrownUpsGate::Ask(world(), {"share", {}, engine::Bind<&FinalPhotoPanel::ShareAfterGate>(*this)});
}

void FinalPhotoPanel::ShareAfterGate() {
    HideShareNote();
    engine::SetAllActive(offButton, false);
    engine::SetAllActive(onButton, true);
    if (auto* share = Singleton<ShareScreenshot>::Instance(world())) share->OnShare();
    StartCoroutine(DeActivePanels(kShareSeconds));
}

engine::Task FinalPhotoPanel::DeActivePanels(float duration) {
    co_await engine::WaitForSeconds{duration};
    engine::SetAllActive(offButton, true);
    engine::SetAllActive(onButton, false);
    ShowShareNote();
}

void FinalPhotoPanel::ShowShareNote() {
    const auto* share = Singleton<ShareScreenshot>::Instance(world());
    if (!share || !share->lastShare() || !share->lastShare()->result) return;
    const ShareScreenshot::Shared& shared = *share->lastShare();
    // xgettext:python-brace-format
    std::string text = engine::Fill(engine::Tr("Saved as {file}"), fmt::arg("file", shared.file.string()));
    if (shared.result.pathCopied) {
        text += '\n';
        text += engine::Tr("Its path is copied: paste it into a mail or a chat.");
    }
    if (shareNoteText) shareNoteText->text = text;
    showLink_ = shared.result.showLink;
    if (showSharedPicture) showSharedPicture->SetActive(!showLink_.empty());
    if (shareNote) shareNote->SetActive(true);
    CancelInvoke<&FinalPhotoPanel::HideShareNote>();
    Invoke<&FinalPhotoPanel::HideShareNote>(kShareNoteSeconds);
}

void FinalPhotoPanel::HideShareNote() {
    CancelInvoke<&FinalPhotoPanel::HideShareNote>();
    if (shareNote) shareNote->SetActive(false);
}

void FinalPhotoPanel::OnShowSharedPictureClicked() {
    menus::PlayClick(world());
    if (!showLink_.empty()) GrownUpsGate::OpenLink(world(), "the shared picture's folder", showLink_);
}

void FinalPhotoPanel::OnHomeButtonClicked() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) {
        ads->SetFirstSessionPlayed(true);
        ads->HideBannerAd();
    }
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenuToState(GameState::MainMenu);
}

void FinalPhotoPanel::OnNextCharacterButtonClicked() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) ads->SetFirstSessionPlayed(true);
    menus::PlayClick(world());
    BackToDressSelection();
}

void FinalPhotoPanel::OnLockCharacterClicked() {
    BackToDressSelection();
}

void FinalPhotoPanel::BackToDressSelection() {
    GameNavigationController* nav = menus::Navigation(world(), kTypeName);
    if (!nav) return;
    const std::vector<GameState>& stack = nav->navigationStack();
    if (std::find(stack.begin(), stack.end(), GameState::DressSelection) != stack.end()) {
        nav->PopMenuToState(GameState::DressSelection);
        return;
    }
    // Popping to a state that is not there would leave the child on this screen with a dead
    // button.
    log().Warning("FinalPhotoPanel: DressSelection is not on the navigation stack; going there from the main menu");
    // Returning to the main menu first puts dress selection on top of that menu instead of on top
    // of this finished screen.
    nav->PopMenuToState(GameState::MainMenu);
    nav->PushPanel(GameState::DressSelection);
}

void FinalPhotoPanel::OnMoreGamesButtonClicked() {
    menus::PlayClick(world());
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) gm->ShowMoreApps();
}

void FinalPhotoPanel::Describe(engine::Describer& d) {
    d.Field("screenItems", screenItems);
    d.Field("balloons", balloons);
    d.Field("nextCharacterButton", nextCharacterButton);
    d.Field("nextCharacterLocked", nextCharacterLocked);
    d.Field("moreGamesButton", moreGamesButton);
    d.Field("photo", photo);
    d.Field("offButton", offButton);
    d.Field("onButton", onButton);
    d.Field("shareNote", shareNote);
    d.Field("showSharedPicture", showSharedPicture);
    d.fields().emplace("shareNoteShown", [this] {
        return shareNote && shareNote->activeSelf() && shareNoteText ? nlohmann::json(shareNoteText->text)
                                                                     : nlohmann::json();
    });
    d.Field("lockPref", lockPref);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
