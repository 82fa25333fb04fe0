#include "app/play/Screens.h"

#include <cmath>
#include <functional>

#include "app/play/Player.h"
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

game::GameManager* Manager(engine::World& world) {
    return game::Singleton<game::GameManager>::Instance(world);
}

engine::Node* OnScreen(engine::World& world, GameState state, std::string_view path) {
    auto* nav = game::GameNavigationController::Instance(world);
    game::BasePanel* panel = nav ? nav->CreatedPanel(state) : nullptr;
    return panel ? panel->node().Find(path) : nullptr;
}

bool Shown(const engine::Node* node) {
    return node && node->activeInHierarchy();
}

void WaitForTop(Player& player, std::string_view state, double seconds = Player::kPatienceSeconds) {
    player.WaitUntil(
        std::string(state) + " on top", [&] { return player.Top() == state; }, seconds);
}

// Drags until `done` holds, trying again a drag the game did not take.
void DragUntil(Player& player, const std::string& drag, std::string_view what, const std::function<bool()>& done) {
    const double start = player.Now();
    for (;;) {
        player.Do(drag);
        const double dragged = player.Now();
        while (!done() && player.Now() - dragged < kDragSettleSeconds) player.Frames(1);
        if (done()) return;
        if (player.Now() - start >= Player::kPatienceSeconds)
            player.Fail(drag + " did not lead to " + std::string(what));
    }
}

int IntField(Player& player, std::string_view field) {
    const nlohmann::json value = player.Get(field);
    return value.is_number_integer() ? value.get<int>() : -1;
}

// Holds a tool on its target until the step says it is complete, then lets go.
void HoldUntilComplete(Player& player, std::string_view tool, std::string_view target) {
    player.Think();
    player.Do("press " + std::string(tool));
    player.Do("move " + std::string(target));
    const std::string field = std::string(tool) + ".isCompleted";
    player.WaitUntil(field, [&] { return player.Get(field) == true; });
    player.Do("release");
}

}  // namespace

void StartPlaying(Player& player) {
    player.SetStep("consent");
    WaitForTop(player, "MainMenu");
    player.SetStep("main menu");
    player.Think();
    player.Do("click OnPlayButtonClicked");
    WaitForTop(player, "SelectionScene");
}

void Measure(Player& player) {
    for (int i = 1; i <= game::MeasurementTape::kMeasurementCount; ++i) {
        player.SetStep("measurement " + std::to_string(i));
        player.Think();
        DragUntil(player, "drag MeasurementTape MeterTape", "the measurement",
                  [&] { return IntField(player, "MeasurementTape.counter") >= i; });
    }
    player.SetStep("the dress grid");
    player.WaitUntil("the dress grid",
                     [&] { return Shown(OnScreen(player.world(), GameState::SelectionScene, "DressGrid")); });
}

void ChooseDress(Player& player, const std::string& key) {
    player.SetStep("dress " + key);
    player.Think();
    player.Do("click OnButtonClicked " + key);
    player.Think();
    player.Do("click OnNextButtonClicked");
    WaitForTop(player, "GamePlayPanel");
}

void PrepareTheCloth(Player& player) {
    player.SetStep("spray");
    HoldUntilComplete(player, "SprayBottle", "ShowerBottleL");
    player.SetStep("iron");
    HoldUntilComplete(player, "Ironing", "ShowerBottleL");

    for (std::size_t i = 0; i < kChalkEdges.size(); ++i) {
        player.SetStep("chalk " + std::string(kChalkEdges[i]));
        player.Think();
        DragUntil(player, "drag ChalkLines " + std::string(kChalkEdges[i]), "a chalk line",
                  [&] { return IntField(player, "ChalkLines.linesCounter") > static_cast<int>(i); });
    }
    for (std::size_t i = 0; i < kPinEdges.size(); ++i) {
        const std::string edge(kPinEdges[i]);
        player.SetStep("pin " + std::to_string(i + 1) + " on " + edge);
        player.Think();
        const nlohmann::json answer = player.Do("drag Pins#" + std::to_string(i) + " " + edge);
        const std::string pin = answer.value("node", std::string());
        // A pin that stuck is a child of its edge now.
        engine::Node* onEdge = player.world().FindWithTag(edge);
        if (!onEdge || !onEdge->Find(pin)) player.Fail(pin + " did not stay on " + edge);
    }
    for (std::size_t i = 0; i < kCutEdges.size(); ++i) {
        const std::string edge(kCutEdges[i]);
        player.SetStep("cut " + edge);
        player.Think();
        DragUntil(player, "drag Scissor " + edge, "a cut",
                  [&] { return IntField(player, "Scissor.cuttingCounter") > static_cast<int>(i); });
    }
    player.SetStep("the machine set-up");
    WaitForTop(player, "StitchingPanel");
}

void SetUpTheMachine(Player& player) {
    for (const char* piece : {"StitchMachine", "MachineCloth", "MachineThread"}) {
        player.SetStep(std::string("set up ") + piece);
        player.Think();
        // Each piece can be taken once the one before is in place.
        player.Do(std::string("drag ") + piece + " Machine");
    }
    player.SetStep("the stitching screen");
    WaitForTop(player, "ClothStitchingPanel");
}

int Stitch(Player& player, int carelessSeams, int wantedPattern) {
    engine::World& world = player.world();
    for (int attempt = 1; attempt <= kSeamAttempts; ++attempt) {
        player.SetStep("stitching, seam " + std::to_string(attempt));
        WaitForTop(player, "ClothStitchingPanel");
        const game::GameManager* gm = Manager(world);
        const SeamView seam(world);
        if (!gm || !seam) player.Fail("no needle or cloth to watch");
        // A child waiting for the seam she likes lets the others go astray, but sews the last.
        const bool careless =
            attempt <= carelessSeams ||
            (wantedPattern >= 0 && gm->stichingThreadIndex != wantedPattern && attempt < kSeamAttempts);
        const double start = player.Now();
        int sinceTap = SeamView::kFramesBetweenTaps;
        while (!gm->IsGameOver) {
            if (player.Now() - start >= kSeamSeconds) player.Fail("the seam did not end");
            // A careless child pushes the cloth the wrong way until the needle meets a side.
            const std::string_view tap = careless ? seam.StrayingTap() : seam.SteeringTap();
            if (sinceTap >= SeamView::kFramesBetweenTaps && !tap.empty()) {
                player.Do("click " + std::string(tap));  // two frames
                sinceTap = 2;
                continue;
            }
            player.Frames(1);
            ++sinceTap;
        }
        const auto* needle = world.FindObjectOfType<game::MachineNeedle>();
        if (needle && !Shown(needle->crack.get())) {
            const int pattern = gm->stichingThreadIndex;
            player.SetStep("the dress-up screen");
            WaitForTop(player, "DressupPanel");
            return pattern;
        }
        // A side was touched: the refresh starts the seam afresh, on a newly drawn pattern.
        player.Think();
        player.Do("click OnRefreshButtonCicked");
    }
    player.Fail("every seam touched a side");
}

void DressUp(Player& player, const Outfit& outfit) {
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
        player.SetStep(std::string(c.what) + " " + c.key);
        player.Think();
        player.Do(std::string("click ") + c.category);
        player.Think();
        const std::string tap = std::string("click ") + c.cell + " " + c.key;
        // A cell further on in its row is paged to with the row's arrow.
        for (int page = 0;; ++page) {
            const nlohmann::json answer = player.Try(tap);
            if (answer.value("ok", false)) break;
            if (page < kMaxPages && answer.value("error", std::string()).find("out of sight") != std::string::npos) {
                player.Do("click NextPage");
                player.Wait(kPageSeconds);
                continue;
            }
            player.Do(tap);  // waited for as any tap, or given up
            break;
        }
    }
    player.SetStep("to the photo");
    player.Think();
    player.Do("click OnNextButtonClicked");
    WaitForTop(player, "FinalPanel");
}

void TakeThePhoto(Player& player) {
    player.SetStep("the rate-us question");
    const game::GameManager* gm = Manager(player.world());
    // Asked once a run, 2.5 s after the screen shows, unless rated before.
    if (gm && !gm->isRate && !gm->Game_Rated()) {
        WaitForTop(player, "RateUsPopUp", 5);
        player.Think();
        player.Do("click btnNotNow");
    }
    player.SetStep("the photo");
    player.Think();
    player.Do("click OnClick");
    const auto* capture = player.world().FindObjectOfType<game::CaptureScreenShot>();
    if (!capture || capture->buttons.empty()) player.Fail("no photo button");
    player.WaitUntil("the buttons back after the photo", [&] { return Shown(capture->buttons.front().get()); });
}

namespace {

std::vector<std::string> UnlockedKeys(const game::ItemDictionary& items) {
    std::vector<std::string> keys;
    for (const auto& entry : items)
        if (entry.item && !entry.item->isLocked()) keys.push_back(entry.key);
    return keys;
}

// The next tool step of the gameplay panel: the first of the chain not done yet.
std::vector<std::string> GamePlayMoves(Player& player) {
    if (player.Get("SprayBottle.isCompleted") == false) return {"drag SprayBottle ShowerBottleL hold 11"};
    if (player.Get("Ironing.isCompleted") == false) return {"drag Ironing ShowerBottleL hold 11"};
    if (const int lines = IntField(player, "ChalkLines.linesCounter"); lines >= 0 && lines < 4)
        return {"drag ChalkLines " + std::string(kChalkEdges[static_cast<std::size_t>(lines)])};
    if (const int cuts = IntField(player, "Scissor.cuttingCounter"); cuts > 0 && cuts < 4)
        return {"drag Scissor " + std::string(kCutEdges[static_cast<std::size_t>(cuts)])};
    if (Shown(OnScreen(player.world(), GameState::GamePlayPanel, "Table/ScissorContainer")))
        return {"drag Scissor " + std::string(kCutEdges[0])};
    const game::GameManager* gm = Manager(player.world());
    const auto pin = static_cast<std::size_t>(gm ? gm->pinsCounter : 0);
    if (pin >= kPinEdges.size()) return {};
    return {"drag Pins#" + std::to_string(pin) + " " + std::string(kPinEdges[pin])};
}

}  // namespace

std::vector<std::string> GoodMoves(Player& player) {
    const std::string top = player.Top();
    if (const std::string_view answer = Player::CarefulAnswer(top); !answer.empty()) return {std::string(answer)};
    engine::World& world = player.world();
    const game::GameManager* gm = Manager(world);
    std::vector<std::string> moves;
    const auto dresses = [&] {
        if (gm)
            for (const std::string& key : UnlockedKeys(gm->dressDictionary))
                moves.push_back("click OnButtonClicked " + key);
        moves.push_back("click OnNextButtonClicked");
    };
    if (top == "MainMenu") {
        moves = {"click OnPlayButtonClicked"};
    } else if (top == "SelectionScene") {
        if (Shown(OnScreen(world, GameState::SelectionScene, "DressGrid")))
            dresses();
        else
            moves = {"drag MeasurementTape MeterTape"};
    } else if (top == "DressSelection") {
        dresses();
    } else if (top == "GamePlayPanel") {
        moves = GamePlayMoves(player);
    } else if (top == "StitchingPanel") {
        moves = {"drag StitchMachine Machine", "drag MachineCloth Machine", "drag MachineThread Machine"};
    } else if (top == "ClothStitchingPanel") {
        moves = {gm && gm->IsGameOver ? "click OnRefreshButtonCicked" : std::string(kSteer)};
    } else if (top == "DressupPanel") {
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
    } else if (top == "FinalPanel") {
        moves = {"click OnClick", "click OnHomeButtonClicked", "click OnLockCharacterClicked",
                 "click OnNextCharacterButtonClicked"};
    }
    return moves;
}

}  // namespace play
