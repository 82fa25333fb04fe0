#include "app/play/Screens.h"

#include <cmath>
#include <functional>

#include "app/play/Child.h"
#include "app/play/Reach.h"
#include "app/play/SeamView.h"
#include "engine/core/World.h"
#include "game/core/BaseItem.h"
#include "game/core/GameManager.h"
#include "game/core/ItemDictionary.h"
#include "game/core/Singleton.h"
#include "game/dressup/CaptureScreenShot.h"
#include "game/navigation/GameNavigationController.h"
#include "game/sewing/MachineNeedle.h"
#include "game/sewing/MeasurementTape.h"
#include "scene/ScreenTable.h"

namespace play {

namespace {

using game::GameState;

// How long a drag may take to show its effect before the player tries it again (the tool may
// have been taken while still on its way back, or let go short of its target).
constexpr double kDragSettleSeconds = 8;
// A seam takes 20 to 40 s; one not over in this long is stuck.
constexpr double kSeamSeconds = 90;
constexpr int kSeamAttempts = 12;
// A row of items pages this often at most, each page sliding in for kPageSeconds.
constexpr int kMaxPages = 4;
constexpr double kPageSeconds = 0.8;
// Looking through the album: a glance at each page, a swipe every few, a longer look full screen.
constexpr double kAlbumPageSeconds = 0.2;
constexpr int kSwipeEvery = 10;
constexpr double kFullScreenSeconds = 1.5;

game::GameManager* Manager(engine::World& world) {
    return game::Singleton<game::GameManager>::Instance(world);
}

// Looks for the path below the panel of the given state only. Null when the controller, the panel
// or the node is not there, which Shown takes as not shown.
engine::Node* OnScreen(engine::World& world, GameState state, std::string_view path) {
    auto* nav = game::GameNavigationController::Instance(world);
    game::BasePanel* panel = nav ? nav->CreatedPanel(state) : nullptr;
    return panel ? panel->node().Find(path) : nullptr;
}

bool Shown(const engine::Node* node) {
    return node && node->activeInHierarchy();
}

// Drags until `done` holds, trying again a drag the game did not take.
void DragUntil(Child& child, const std::string& drag, std::string_view what, const std::function<bool()>& done) {
    const double start = child.Now();
    for (;;) {
        child.Do(drag);
        const double dragged = child.Now();
        while (!done() && child.Now() - dragged < kDragSettleSeconds) child.Frames(1);
        if (done()) return;
        if (child.Now() - start >= Child::kPatienceSeconds) child.Fail(drag + " did not lead to " + std::string(what));
    }
}

int IntField(Child& child, std::string_view field) {
    const nlohmann::json value = child.Get(field);
    return value.is_number_integer() ? value.get<int>() : -1;
}

// Holds a tool on its target until the step says it is complete, then lets go.
void HoldUntilComplete(Child& child, std::string_view tool, std::string_view target) {
    child.Think();
    child.Do("press " + std::string(tool));
    child.Do("move " + std::string(target));
    const std::string field = std::string(tool) + ".isCompleted";
    child.WaitUntil(field, [&] { return child.Get(field) == true; });
    child.Do("release");
}

}  // namespace

void StartPlaying(Child& child) {
    Arrive(child, GameState::MainMenu);
    child.SetStep("main menu");
    child.Think();
    child.Do("click OnPlayButtonClicked");
    child.WaitForTop(GameState::SelectionScene);
}

void Measure(Child& child) {
    for (int i = 1; i <= game::MeasurementTape::kMeasurementCount; ++i) {
        child.SetStep("measurement " + std::to_string(i));
        child.Think();
        DragUntil(child, "drag MeasurementTape MeterTape", "the measurement",
                  [&] { return IntField(child, "MeasurementTape.counter") >= i; });
    }
    child.SetStep("the dress grid");
    child.WaitUntil("the dress grid",
                    [&] { return Shown(OnScreen(child.world(), GameState::SelectionScene, "DressGrid")); });
}

void ChooseDress(Child& child, const std::string& key) {
    child.SetStep("dress " + key);
    child.Think();
    child.Do("click OnButtonClicked " + key);
    child.Think();
    child.Do("click OnNextButtonClicked");
    child.WaitForTop(GameState::FabricChooser);
}

void ChooseFabric(Child& child, game::Fabric fabric) {
    child.SetStep("fabric " + std::to_string(fabric.colour) + " " + std::to_string(fabric.print));
    if (fabric.colour != 0) {
        child.Think();
        child.Do("click OnColourClicked " + std::to_string(fabric.colour));
    }
    if (fabric.print != 0) {
        child.Think();
        child.Do("click OnPrintClicked " + std::to_string(fabric.print));
    }
    child.Think();
    child.Do("click OnNextButtonClicked");
    child.WaitForTop(GameState::GamePlayPanel);
}

void Spray(Child& child) {
    child.SetStep("spray");
    HoldUntilComplete(child, "SprayBottle", "ShowerBottleL");
}

void Iron(Child& child) {
    child.SetStep("iron");
    HoldUntilComplete(child, "Ironing", "ShowerBottleL");
}

void DrawTheChalkLines(Child& child) {
    for (std::size_t i = 0; i < kChalkEdges.size(); ++i) {
        child.SetStep("chalk " + std::string(kChalkEdges[i]));
        child.Think();
        DragUntil(child, "drag ChalkLines " + std::string(kChalkEdges[i]), "a chalk line",
                  [&] { return IntField(child, "ChalkLines.linesCounter") > static_cast<int>(i); });
    }
}

void SetThePins(Child& child) {
    for (std::size_t i = 0; i < kPinEdges.size(); ++i) {
        const std::string edge(kPinEdges[i]);
        child.SetStep("pin " + std::to_string(i + 1) + " on " + edge);
        child.Think();
        const nlohmann::json answer = child.Do("drag Pins#" + std::to_string(i) + " " + edge);
        const std::string pin = answer.value("node", std::string());
        // A pin that stuck is a child of its edge now.
        engine::Node* onEdge = child.world().FindWithTag(edge);
        if (!onEdge || !onEdge->Find(pin)) child.Fail(pin + " did not stay on " + edge);
    }
}

void MakeTheCuts(Child& child) {
    for (std::size_t i = 0; i < kCutEdges.size(); ++i) {
        const std::string edge(kCutEdges[i]);
        child.SetStep("cut " + edge);
        child.Think();
        DragUntil(child, "drag Scissor " + edge, "a cut",
                  [&] { return IntField(child, "Scissor.cuttingCounter") > static_cast<int>(i); });
    }
}

void PrepareTheCloth(Child& child) {
    Spray(child);
    Iron(child);
    DrawTheChalkLines(child);
    SetThePins(child);
    MakeTheCuts(child);
    child.SetStep("the machine set-up");
    child.WaitForTop(GameState::StitchingPanel);
}

void SetUpTheMachine(Child& child) {
    for (const char* piece : {"StitchMachine", "MachineCloth", "MachineThread"}) {
        child.SetStep(std::string("set up ") + piece);
        child.Think();
        // Each piece can be taken once the one before is in place.
        child.Do(std::string("drag ") + piece + " Machine");
    }
    child.SetStep("the stitching screen");
    child.WaitForTop(GameState::ClothStitchingPanel);
}

int Stitch(Child& child, int carelessSeams, int wantedPattern) {
    engine::World& world = child.world();
    for (int attempt = 1; attempt <= kSeamAttempts; ++attempt) {
        child.SetStep("stitching, seam " + std::to_string(attempt));
        child.WaitForTop(GameState::ClothStitchingPanel);
        const game::GameManager* gm = Manager(world);
        const SeamView seam(world);
        if (!gm || !seam) child.Fail("no needle or cloth to watch");
        // A child waiting for the seam she likes lets the others go astray, but sews the last.
        const bool careless =
            attempt <= carelessSeams ||
            (wantedPattern >= 0 && gm->stichingThreadIndex != wantedPattern && attempt < kSeamAttempts);
        const double start = child.Now();
        int sinceTap = SeamView::kFramesBetweenTaps;
        while (!gm->IsGameOver) {
            if (child.Now() - start >= kSeamSeconds) child.Fail("the seam did not end");
            // A careless child pushes the cloth the wrong way until the needle meets a side.
            const std::string_view tap = careless ? seam.StrayingTap() : seam.SteeringTap();
            if (sinceTap >= SeamView::kFramesBetweenTaps && !tap.empty()) {
                child.Do("click " + std::string(tap));  // two frames
                sinceTap = 2;
                continue;
            }
            child.Frames(1);
            ++sinceTap;
        }
        const auto* needle = world.FindObjectOfType<game::MachineNeedle>();
        if (needle && !Shown(needle->crack.get())) {
            const int pattern = gm->stichingThreadIndex;
            child.SetStep("the dress-up screen");
            child.WaitForTop(GameState::DressupPanel);
            return pattern;
        }
        // A side was touched: the refresh starts the seam afresh, on a newly drawn pattern.
        child.Think();
        child.Do("click OnRefreshButtonCicked");
    }
    child.Fail("every seam touched a side");
}

void DressUp(Child& child, const Outfit& outfit) {
    struct Choice {
        const char* what;
        const char* category;
        const char* cell;
        const std::string& key;
    };
    for (const Choice& c :
         {Choice{"shoes", "OnShoesButtonClicked", "OnShoesSelectionClicked", outfit.shoes},
          Choice{"necklace", "OnNecklessButtonClicked", "OnNecklessSelectionClicked", outfit.necklace},
          Choice{"crown", "OnCrownsButtonClicked", "OnCrownSelectionClicked", outfit.crown}}) {
        if (c.key.empty()) continue;
        child.SetStep(std::string(c.what) + " " + c.key);
        child.Think();
        child.Do(std::string("click ") + c.category);
        child.Think();
        const std::string tap = std::string("click ") + c.cell + " " + c.key;
        // A cell further on in its row is paged to with the row's arrow.
        for (int page = 0;; ++page) {
            const nlohmann::json answer = child.Try(tap);
            if (answer.value("ok", false)) break;
            if (page < kMaxPages && answer.value("error", std::string()).find("out of sight") != std::string::npos) {
                child.Do("click NextPage");
                child.Wait(kPageSeconds);
                continue;
            }
            child.Do(tap);  // waited for as any tap, or given up
            break;
        }
    }
    child.SetStep("to the photo");
    child.Think();
    child.Do("click OnNextButtonClicked");
    child.WaitForTop(GameState::FinalPanel);
}

void AnswerTheRating(Child& child) {
    child.SetStep("the rate-us question");
    const game::GameManager* gm = Manager(child.world());
    // Asked once a run, 2.5 s after the screen shows, unless rated before.
    if (gm && !gm->isRate && !gm->Game_Rated()) {
        child.WaitForTop(GameState::RateUsPopUp, 5);
        child.Think();
        child.Do("click btnNotNow");
    }
}

// The slide in, the 3 s spin and a moment on the gift.
constexpr double kWheelWatchSeconds = 5;

void SpinTheGiftWheel(Child& child) {
    child.SetStep("the gift wheel");
    child.Do("click OnWheelButtonClicked");
    child.ExpectOnTop(GameState::DailyBonusWheel);
    if (child.Get("CongratulationPopUp.spinning") != true) child.Fail("the wheel stands still: no gift is due");
    // Watched without closing anything: the wheel is a dialog a careful child would close.
    child.Wait(kWheelWatchSeconds);
    if (!child.Get("CongratulationPopUp.shown")["gift"].is_string()) child.Fail("the wheel has not stopped on a gift");
}

void TakeThePhoto(Child& child) {
    AnswerTheRating(child);
    child.SetStep("the photo");
    child.Think();
    child.Do("click OnClick");
    const auto* capture = child.world().FindObjectOfType<game::CaptureScreenShot>();
    if (!capture || capture->buttons.empty()) child.Fail("no photo button");
    child.WaitUntil("the buttons back after the photo", [&] { return Shown(capture->buttons.front().get()); });
}

namespace {

// Keeps the dictionary's order and passes over entries without an item.
std::vector<std::string> UnlockedKeys(const game::ItemDictionary& items) {
    std::vector<std::string> keys;
    for (const auto& entry : items)
        if (entry.item && !entry.item->isLocked()) keys.push_back(entry.key);
    return keys;
}

// The next tool step of the gameplay panel: the first of the chain not done yet.
std::vector<std::string> GamePlayMoves(Child& child) {
    if (child.Get("SprayBottle.isCompleted") == false) return {"drag SprayBottle ShowerBottleL hold 11"};
    if (child.Get("Ironing.isCompleted") == false) return {"drag Ironing ShowerBottleL hold 11"};
    if (const int lines = IntField(child, "ChalkLines.linesCounter"); lines >= 0 && lines < 4)
        return {"drag ChalkLines " + std::string(kChalkEdges[static_cast<std::size_t>(lines)])};
    if (const int cuts = IntField(child, "Scissor.cuttingCounter"); cuts > 0 && cuts < 4)
        return {"drag Scissor " + std::string(kCutEdges[static_cast<std::size_t>(cuts)])};
    if (Shown(OnScreen(child.world(), GameState::GamePlayPanel, "Table/ScissorContainer")))
        return {"drag Scissor " + std::string(kCutEdges[0])};
    const game::GameManager* gm = Manager(child.world());
    const auto pin = static_cast<std::size_t>(gm ? gm->pinsCounter : 0);
    if (pin >= kPinEdges.size()) return {};
    return {"drag Pins#" + std::to_string(pin) + " " + std::string(kPinEdges[pin])};
}

}  // namespace

namespace {

// On the album, which the child opened herself: a command tried until the album takes it, and a
// wait for it to show, neither of which closes the album as the careful answer to a dialog would.
void OnTheAlbum(Child& child, const std::string& command) {
    const double start = child.Now();
    while (!child.Try(command).value("ok", false)) {
        if (child.Now() - start >= Child::kPatienceSeconds) child.Fail(command + " was not taken");
        child.Frames(1);
    }
}
void UntilTheAlbumShows(Child& child, std::string_view what, const std::function<bool()>& done) {
    const double start = child.Now();
    while (!done()) {
        if (child.Now() - start >= Child::kPatienceSeconds) child.Fail("waited for " + std::string(what));
        child.Frames(1);
    }
}

}  // namespace

void LookThroughTheAlbum(Child& child) {
    child.SetStep("open the album");
    child.Think();
    child.Do("click OnOpenClicked " + game::GameStateName(GameState::PhotoAlbum));
    UntilTheAlbumShows(child, "the album", [&] { return child.Top() == GameState::PhotoAlbum; });
    const int count = IntField(child, "PhotoAlbumPanel.photoCount");
    // She turns on while a page still slides in: it lands at once, and the next one slides.
    for (int page = 1; page < count; ++page) {
        child.SetStep("album page " + std::to_string(page + 1));
        child.Wait(kAlbumPageSeconds);
        if (page % kSwipeEvery == 0) {
            // Across the photo, which stands at the middle of the frame, from its centre leftwards.
            OnTheAlbum(child, "press Swipe");
            OnTheAlbum(child, "move -0.5 0");
            OnTheAlbum(child, "release");
        } else {
            OnTheAlbum(child, "click NextPage");
        }
    }
    UntilTheAlbumShows(child, "the last page", [&] {
        return IntField(child, "PhotoAlbumPanel.page") == count - 1 && child.Get("PhotoAlbumPanel.turning") == false;
    });
    child.SetStep("album full screen");
    OnTheAlbum(child, "click OnPhotoTapped");
    child.Wait(kFullScreenSeconds);
    OnTheAlbum(child, "click OnFullScreenTapped");
    child.Wait(kAlbumPageSeconds);
}

std::vector<std::string> GoodMoves(Child& child) {
    const std::optional<GameState> top = child.Top();
    if (const std::string_view answer = Child::CarefulAnswer(top); !answer.empty()) return {std::string(answer)};
    engine::World& world = child.world();
    const game::GameManager* gm = Manager(world);
    std::vector<std::string> moves;
    const auto dresses = [&] {
        if (gm)
            for (const std::string& key : UnlockedKeys(gm->dressDictionary))
                moves.push_back("click OnButtonClicked " + key);
        moves.push_back("click OnNextButtonClicked");
    };
    if (top == GameState::MainMenu) {
        // Mostly on to a dress; now and then a look at a screen the menu opens (her photos).
        moves = {"click OnPlayButtonClicked", "click OnPlayButtonClicked", "click OnPlayButtonClicked"};
        for (const scene::Screen& screen : scene::Screens())
            if (screen.menuButton) moves.push_back("click OnOpenClicked " + game::GameStateName(screen.state));
    } else if (top == GameState::SelectionScene) {
        if (Shown(OnScreen(world, GameState::SelectionScene, "DressGrid")))
            dresses();
        else
            moves = {"drag MeasurementTape MeterTape"};
    } else if (top == GameState::DressSelection) {
        dresses();
    } else if (top == GameState::FabricChooser) {
        for (int colour = 0; colour < game::kFabricColours; ++colour)
            moves.push_back("click OnColourClicked " + std::to_string(colour));
        for (int print = 0; print < game::kFabricPrints; ++print)
            moves.push_back("click OnPrintClicked " + std::to_string(print));
        moves.push_back("click OnNextButtonClicked");
    } else if (top == GameState::GamePlayPanel) {
        moves = GamePlayMoves(child);
    } else if (top == GameState::StitchingPanel) {
        moves = {"drag StitchMachine Machine", "drag MachineCloth Machine", "drag MachineThread Machine"};
    } else if (top == GameState::ClothStitchingPanel) {
        moves = {gm && gm->IsGameOver ? "click OnRefreshButtonCicked" : std::string(kSteer)};
    } else if (top == GameState::DressupPanel) {
        moves = {"click OnShoesButtonClicked", "click OnNecklessButtonClicked", "click OnCrownsButtonClicked",
                 "click OnNextButtonClicked"};
        if (gm) {
            for (const std::string& key : UnlockedKeys(gm->shoesDictionary))
                moves.push_back("click OnShoesSelectionClicked " + key);
            for (const std::string& key : UnlockedKeys(gm->necklessDictionary))
                moves.push_back("click OnNecklessSelectionClicked " + key);
            for (const std::string& key : UnlockedKeys(gm->crownsDictionary))
                moves.push_back("click OnCrownSelectionClicked " + key);
        }
    } else if (top == GameState::FinalPanel) {
        moves = {"click OnClick", "click OnHomeButtonClicked", "click OnLockCharacterClicked",
                 "click OnNextCharacterButtonClicked"};
    }
    return moves;
}

}  // namespace play
