#include "game/navigation/GameNavigationController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "game/core/DuplicateRemoval.h"
#include "game/core/Singleton.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/PanelTemplate.h"

namespace game {
namespace {

constexpr std::string_view kTag = "GameNavigationController";
constexpr std::string_view kCameraTag = "Camera";

bool Live(const engine::Ref<BasePanel>& panel) {
    return panel && !panel->node().destroyPending();
}

}  // namespace

GameNavigationController* GameNavigationController::Instance(engine::World& world) {
    return world.LocateService<GameNavigationController>();
}

void GameNavigationController::Awake() {
    // The count includes this controller's own node: the first controller finds 1 and registers, a
    // later one finds 2 and removes itself.
    if (world().FindAllWithTag(kTag).size() < 2) {
        node().dontDestroyOnLoad = true;
        world().RegisterService<GameNavigationController>(*this);
        // Registered under two types, so the driver can find it by the interface without knowing
        // the game's class.
        world().RegisterService<engine::NavigationStack>(*this);
    } else {
        // The controller of an earlier scene stays in charge.
        RemoveDuplicateNode<&GameNavigationController::RemoveDuplicate>(*this);
    }
}

void GameNavigationController::Start() {
    if (node().destroyPending()) return;  // a duplicate on its way out must not touch the screens
    // False means two panels claim one state; nothing is pushed then and the stack stays as it
    // was.
    if (!PopulatePanelsHashTable()) return;
    InitializeNavigationStack();
    // In object mode this switches off the registered nodes before the first screen shows. In
    // template mode it finds nothing to destroy, as createdPanels_ was just cleared.
    HideAllPanels();
    if (!navigationStack_.empty()) {
        if (BasePanel* top = GetMenuForState(navigationStack_.back())) ShowPanel(*top);
    } else {
        PushPanel(initialState);
    }
}

// Returns false only for a state registered twice. An empty entry is logged and skipped, and the
// remaining panels are still registered.
bool GameNavigationController::PopulatePanelsHashTable() {
    panelsTable_.clear();
    createdPanels_.clear();
    for (const engine::Ref<BasePanel>& entry : panels) {
        BasePanel* panel = entry.get();
        if (!panel) {
            log().Error("GameNavigationController: an entry of panels is empty");
            continue;
        }
        log().Log("Creating Menu " + GameStateName(panel->state));
        // emplace does not overwrite, so the first panel of a state keeps its place and the second
        // one makes the insert report false.
        if (!panelsTable_.emplace(panel->state, panel).second) {
            log().Error("GameNavigationController: a second panel is registered for state " +
                        GameStateName(panel->state) + "; start abandoned");
            return false;
        }
        // Whatever active state the scene gave the panel, it ends inactive.
        panel->node().SetActive(true);
        panel->node().SetActive(false);
    }
    return true;
}

void GameNavigationController::InitializeNavigationStack() {
    navigationStack_.clear();
    SyncStackNames();
}

void GameNavigationController::Update() {
    // The back key works only at a depth of exactly two: with [A, B] it returns to A, while with
    // one state or three it does nothing.
    if (!world().input().GetKeyDown(engine::kKeyBack) || navigationStack_.size() != 2) return;
    // The loop channel does not belong to the panel, so hiding the screen would not end a tool
    // sound by itself.
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->StopInGameLoop();
    PopMenu();
}

// Gives the registered panel, which in template mode is the template and not the copy on screen;
// CreatedPanel gives the copy.
BasePanel* GameNavigationController::GetMenuForState(GameState g) const {
    const auto it = panelsTable_.find(g);
    return it == panelsTable_.end() ? nullptr : it->second.get();
}

BasePanel* GameNavigationController::CreatedPanel(GameState g) const {
    const auto it = createdPanels_.find(g);
    return it != createdPanels_.end() && Live(it->second) ? it->second.get() : nullptr;
}

// Takes the registered panel. Object mode activates that node; template mode activates the living
// copy of its state or builds one. Failures are logged and leave createdPanels_ without a new
// entry.
void GameNavigationController::ShowPanel(BasePanel& panel) {
    switch (mode) {
        case Mode::Objects:
            panel.node().SetActive(true);
            return;
        case Mode::Prefabs:
            break;
        default:
            return;
    }
    // This is the way back from a pop-up: the panel below was not hidden, so its copy still lives
    // and keeps its contents instead of being rebuilt.
    if (BasePanel* live = CreatedPanel(panel.state)) {
        live->node().SetActive(true);
        return;
    }
    auto* source = dynamic_cast<PanelTemplate*>(&panel);
    if (!source || !source->build) {
        log().Error("GameNavigationController: the panel of " + GameStateName(panel.state) +
                    " is not a template that can be copied");
        return;
    }
    engine::Node* camera = world().FindWithTag(kCameraTag);
    if (!camera) {
        log().Error("GameNavigationController: no node tagged Camera to hold the panel of " +
                    GameStateName(panel.state));
        return;
    }
    // Fields are filled before the copy's components wake, as for a loaded scene.
    engine::Node* built = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        built = &source->build(world(), *camera);
    }
    engine::Node& root = *built;
    root.localScale = engine::Vec3::One();
    root.SetActive(true);
    BasePanel* copy = root.GetComponent<BasePanel>();
    if (!copy) {
        log().Error("GameNavigationController: the copy of " + GameStateName(panel.state) + " has no panel");
        // Without a panel the copy cannot be recorded, and HideMenu could never find it again, so
        // it is removed at once.
        root.Destroy();
        return;
    }
    // Filed under the template's state, the key HideMenu and CreatedPanel look up. An entry whose
    // copy has died is overwritten here.
    createdPanels_[panel.state] = copy;
}

// Takes the registered panel, as ShowPanel does, and finds the copy through its state. Hiding a
// state that has no copy does nothing.
void GameNavigationController::HideMenu(BasePanel& panel) {
    switch (mode) {
        case Mode::Objects:
            panel.node().SetActive(false);
            return;
        case Mode::Prefabs:
            break;
        default:
            return;
    }
    const auto it = createdPanels_.find(panel.state);
    if (it == createdPanels_.end()) return;
    // Taken before the erase, which makes the iterator invalid. The entry goes even when the copy
    // is already dying.
    BasePanel* copy = Live(it->second) ? it->second.get() : nullptr;
    createdPanels_.erase(it);
    if (!copy) return;
    // Switched off first, so the copy is inactive even while its destruction is still pending.
    copy->node().SetActive(false);
    copy->node().Destroy();
}

void GameNavigationController::HideAllPanels() {
    for (const engine::Ref<BasePanel>& panel : panels)
        if (panel) HideMenu(*panel);
}

void GameNavigationController::PushPanel(GameState g) {
    BasePanel* panel = GetMenuForState(g);
    if (!panel) {
        log().Error("GameNavigationController: no panel is registered for state " + GameStateName(g));
        return;
    }
    // A state is on the stack at most once: pushing it again goes back to it. So the main menu
    // without consent returns to the consent dialog at the bottom, and the stack cannot grow.
    if (std::find(navigationStack_.begin(), navigationStack_.end(), g) != navigationStack_.end()) {
        log().Log("GameNavigationController: " + GameStateName(g) +
                  " is already on the navigation stack; popping back to it");
        PopMenuToState(g);
        return;
    }
    // With [A, B] on the stack, pushing a full panel C hides B and gives [A, B, C]; a pop-up C
    // gives the same stack but leaves B showing.
    if (!panel->isPopup && !navigationStack_.empty())
        if (BasePanel* top = GetMenuForState(navigationStack_.back())) HideMenu(*top);
    // The stack and its names change before the listeners are called, so a listener that peeks
    // already sees g on top.
    navigationStack_.push_back(g);
    SyncStackNames();
    RaiseGameStateChanged(g);
    ShowPanel(*panel);
}

// With [A, B] this hides B, leaves [A], tells the listeners A and shows A. The size check keeps
// the bottom state in place, so back() below always has an element.
void GameNavigationController::PopMenu() {
    if (navigationStack_.size() < 2) {
        log().Error("GameNavigationController: PopMenu needs two states on the stack, it holds " +
                    std::to_string(navigationStack_.size()));
        return;
    }
    if (BasePanel* top = GetMenuForState(navigationStack_.back())) HideMenu(*top);
    navigationStack_.pop_back();
    SyncStackNames();
    const GameState s = navigationStack_.back();
    RaiseGameStateChanged(s);
    if (BasePanel* panel = GetMenuForState(s)) {
        ShowPanel(*panel);
    } else {
        log().Error("GameNavigationController: no panel is registered for state " + GameStateName(s));
    }
}

void GameNavigationController::PopMenuToState(GameState g) {
    if (std::find(navigationStack_.begin(), navigationStack_.end(), g) == navigationStack_.end()) {
        log().Error("GameNavigationController: PopMenuToState of " + GameStateName(g) +
                    ", which is not on the navigation stack");
        return;
    }
    // The top panel is hidden. Full panels further down were destroyed when covered, but one
    // that was under a pop-up is still alive: it goes too, or it would stay on screen unlisted.
    if (BasePanel* top = GetMenuForState(navigationStack_.back())) HideMenu(*top);
    while (navigationStack_.back() != g) {
        navigationStack_.pop_back();
        if (navigationStack_.back() == g) break;
        if (CreatedPanel(navigationStack_.back()))
            if (BasePanel* below = GetMenuForState(navigationStack_.back())) HideMenu(*below);
    }
    SyncStackNames();
    RaiseGameStateChanged(g);
    if (BasePanel* panel = GetMenuForState(g)) {
        ShowPanel(*panel);
    } else {
        log().Error("GameNavigationController: no panel is registered for state " + GameStateName(g));
    }
}

GameNavigationController::GameState GameNavigationController::NavigationStackPeek() const {
    if (navigationStack_.empty()) {
        log().Error("GameNavigationController: NavigationStackPeek on an empty stack");
        return initialState;
    }
    return navigationStack_.back();
}

// Forgets the states only: panels on screen stay there and no listener is told.
void GameNavigationController::PurgeNavigationStack() {
    navigationStack_.clear();
    SyncStackNames();
}

// Shows the panel without touching the stack or telling listeners, so the state does not become
// the current one.
void GameNavigationController::ShowMenuAtState(GameState g) {
    if (BasePanel* panel = GetMenuForState(g)) {
        ShowPanel(*panel);
    } else {
        log().Error("GameNavigationController: no panel is registered for state " + GameStateName(g));
    }
}

// The counterpart of ShowMenuAtState: stack and listeners are left alone, even when g is the top
// state.
void GameNavigationController::HideMenuAtState(GameState g) {
    if (BasePanel* panel = GetMenuForState(g)) {
        HideMenu(*panel);
    } else {
        log().Error("GameNavigationController: no panel is registered for state " + GameStateName(g));
    }
}

// Ids count up from 1 and are not handed out again after a removal: add, add, remove 2, add gives
// 1, 2 and then 3.
int GameNavigationController::AddGameStateChanged(OnGameStateChange listener) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

// An id that is not in the list removes nothing.
void GameNavigationController::RemoveGameStateChanged(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void GameNavigationController::RaiseGameStateChanged(GameState g) {
    // A copy: a listener may subscribe or unsubscribe while it is told.
    const std::vector<Listener> listeners = listeners_;
    // A listener removed during this round may still be called in it, so what its function
    // captured must outlive the round. One added now first hears the next change.
    for (const Listener& l : listeners) l.fn(g);
}

// Rebuilds the whole list, so it must follow each change of navigationStack_; otherwise the driver
// would read old names.
void GameNavigationController::SyncStackNames() {
    stack.clear();
    for (GameState s : navigationStack_) stack.push_back(GameStateName(s));
}

std::optional<GameNavigationController::GameState> GameNavigationController::ParseOrLog(
    std::string_view state, std::string_view operation) const {
    std::optional<GameState> g = ParseGameState(state);
    if (!g)
        log().Error("GameNavigationController: " + std::string(operation) + " of unknown state " +
                    engine::Quoted(state));
    return g;
}

std::vector<std::string> GameNavigationController::StackNames() const {
    return stack;
}

// Follows the order of panels. Comparing with the table leaves out an entry that lost its state to
// an earlier panel or was not registered.
std::vector<std::string> GameNavigationController::PushableStates() const {
    std::vector<std::string> names;
    for (const engine::Ref<BasePanel>& panel : panels)
        if (panel && GetMenuForState(panel->state) == panel.get()) names.push_back(GameStateName(panel->state));
    return names;
}

// Returns nothing on success and the error text on failure; unlike PushPanelNamed it leaves
// reporting to the caller. An unknown X with panels for A and B gives "unknown state X (states: A
// B)".
std::optional<std::string> GameNavigationController::PushStateNamed(std::string_view state) {
    const std::optional<GameState> g = ParseGameState(state);
    if (!g || !GetMenuForState(*g)) {
        std::string known;
        for (const std::string& name : PushableStates()) known += (known.empty() ? "" : " ") + name;
        return (g ? "no screen is registered for state " : "unknown state ") + std::string(state) +
               " (states: " + known + ")";
    }
    // A state already on the stack also counts as success: PushPanel then pops back to it.
    PushPanel(*g);
    return std::nullopt;
}

void GameNavigationController::PushPanelNamed(std::string_view state) {
    if (auto g = ParseOrLog(state, "PushPanel")) PushPanel(*g);
}

void GameNavigationController::PopMenuToStateNamed(std::string_view state) {
    if (auto g = ParseOrLog(state, "PopMenuToState")) PopMenuToState(*g);
}

void GameNavigationController::ShowMenuAtStateNamed(std::string_view state) {
    if (auto g = ParseOrLog(state, "ShowMenuAtState")) ShowMenuAtState(*g);
}

void GameNavigationController::HideMenuAtStateNamed(std::string_view state) {
    if (auto g = ParseOrLog(state, "HideMenuAtState")) HideMenuAtState(*g);
}

void GameNavigationController::Describe(engine::Describer& d) {
    d.Field("stack", stack);
    d.Field("navigationStack", navigationStack_);
    d.Field("panels", panels);
    d.Field("mode", mode);
    d.Field("isBackBtnPressed", isBackBtnPressed);
    d.Field("initialState", initialState);
    // Computed when read, so it shows the table as it is at that moment; panels that no longer
    // exist are left out.
    d.fields().emplace("panelsTable", [this] {
        nlohmann::json table = nlohmann::json::object();
        for (const auto& [state, panel] : panelsTable_)
            if (panel) table[GameStateName(state)] = panel->node().name();
        return table;
    });
    d.fields().emplace("createdPanels", [this] {
        nlohmann::json copies = nlohmann::json::object();
        for (const auto& [state, panel] : createdPanels_)
            if (Live(panel)) copies[GameStateName(state)] = panel->node().name();
        return copies;
    });
    DescribeMethods(d);
}

}  // namespace game
