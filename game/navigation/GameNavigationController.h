#pragma once
// Every screen change goes through this one controller. It keeps a stack of navigation states;
// the top is the current screen. Pushing a full panel hides the one below (in template mode its
// copy is destroyed); pushing a pop-up leaves the panel below alive and visible. Listeners of
// GameStateChanged hear of every change after the stack changed and before the new top shows.
//
// Template mode (the game's): each registered panel is a PanelTemplate; showing its state builds
// a fresh copy under the node tagged "Camera", reused while it lives, destroyed when hidden.
// Object mode: registered panels are live nodes that are only shown and hidden.
//
// Lives on a node tagged "GameNavigationController" for the whole run; a controller found in a
// later scene removes its own node. The first registers itself with the World, also as the
// navigation stack the driver reads and pushes states on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/driver/NavigationStack.h"
#include "game/navigation/BasePanel.h"
#include "game/navigation/GameState.h"

namespace game {

class GameNavigationController final : public engine::Component, public engine::NavigationStack {
public:
    using GameState = game::GameState;
    using OnGameStateChange = std::function<void(GameState g)>;
    enum class Mode { Prefabs = 0, Objects = 1 };

    static constexpr std::string_view kTypeName = "GameNavigationController";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("PushPanel", engine::Fn<&GameNavigationController::PushPanelNamed>);
        d.Method("PopMenu", engine::Fn<&GameNavigationController::PopMenu>);
        d.Method("PopMenuToState", engine::Fn<&GameNavigationController::PopMenuToStateNamed>);
        d.Method("ShowMenuAtState", engine::Fn<&GameNavigationController::ShowMenuAtStateNamed>);
        d.Method("HideMenuAtState", engine::Fn<&GameNavigationController::HideMenuAtStateNamed>);
        d.Method("HideAllPanels", engine::Fn<&GameNavigationController::HideAllPanels>);
        d.Method("PurgeNavigationStack", engine::Fn<&GameNavigationController::PurgeNavigationStack>);
        d.Method("RemoveDuplicate", engine::Fn<&GameNavigationController::RemoveDuplicate>);
    }

    // The world's registered controller, else the first live one found (then registered).
    static GameNavigationController* Instance(engine::World& world);

    // Set in the scene set-up.
    std::vector<engine::Ref<BasePanel>> panels;
    Mode mode = Mode::Prefabs;
    bool isBackBtnPressed = false;
    GameState initialState = GameState::GDPRConsentPopup;

    // A state already on the stack is not pushed a second time: PopMenuToState(g) instead.
    void PushPanel(GameState g);
    // Needs two states on the stack; with fewer it logs an error and changes nothing.
    void PopMenu();
    // Needs g on the stack; otherwise it logs an error and changes nothing. With g on top it
    // rebuilds the current screen (the refresh pattern: PopMenuToState(NavigationStackPeek())).
    void PopMenuToState(GameState g);
    // The top state; initialState (and an error) when the stack is empty.
    GameState NavigationStackPeek() const;
    void PurgeNavigationStack();

    void ShowMenuAtState(GameState g);
    void HideMenuAtState(GameState g);
    void ChangeGameStateTo(GameState g) { RaiseGameStateChanged(g); }
    void InformStateHandler(GameState g) { RaiseGameStateChanged(g); }

    BasePanel* GetMenuForState(GameState g) const;
    void ShowPanel(BasePanel& panel);
    void HideMenu(BasePanel& panel);
    void HideAllPanels();

    // Returns an id for RemoveGameStateChanged.
    int AddGameStateChanged(OnGameStateChange listener);
    void RemoveGameStateChanged(int id);

    const std::vector<GameState>& navigationStack() const { return navigationStack_; }
    // The live copy shown for a state in template mode; null when there is none.
    BasePanel* CreatedPanel(GameState g) const;

    // State names of the stack, bottom first; kept in step with the stack for the driver.
    std::vector<std::string> stack;

    // Driver and button entry points: a state by name or number; an unknown one is logged.
    void PushPanelNamed(std::string_view state);
    void PopMenuToStateNamed(std::string_view state);
    void ShowMenuAtStateNamed(std::string_view state);
    void HideMenuAtStateNamed(std::string_view state);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(engine::Describer& d) override;

private:
    // The driver's view: the stack's names, the states that have a screen, a push by name.
    std::vector<std::string> StackNames() const override;
    std::vector<std::string> PushableStates() const override;
    std::optional<std::string> PushStateNamed(std::string_view state) override;

    void RemoveDuplicate() { node().Destroy(); }
    bool PopulatePanelsHashTable();
    void InitializeNavigationStack();
    void RaiseGameStateChanged(GameState g);
    void SyncStackNames();
    std::optional<GameState> ParseOrLog(std::string_view state, std::string_view operation) const;

    std::unordered_map<GameState, engine::Ref<BasePanel>> panelsTable_;
    std::unordered_map<GameState, engine::Ref<BasePanel>> createdPanels_;
    std::vector<GameState> navigationStack_;  // bottom first
    struct Listener {
        int id;
        OnGameStateChange fn;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace game
