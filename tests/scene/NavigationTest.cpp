#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/driver/Driver.h"
#include "engine/input/Input.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/PanelTemplate.h"
#include "tests/scene/PlaceholderPanel.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::BasePanel;

// Loads a scene from inside a frame, the way a game flow would.
class SceneLoader final : public engine::Component {
public:
    std::string_view TypeName() const override { return "SceneLoader"; }
    // Set after the component is added; while it is empty, Update does nothing.
    std::function<void(engine::World&)> build;

protected:
    void Update() override {
        if (!build) return;
        world().LoadScene(std::move(build));
        // A moved-from std::function has no specified content, so it is emptied by hand; otherwise
        // a later frame could load the scene again.
        build = nullptr;
    }
};
using game::GameState;
using Names = std::vector<std::string>;

class NavigationTest : public SceneTest {
protected:
    std::vector<GameState> changes;

    // The rules of navigation, apart from what each screen does when it starts: every state is
    // served by the scene's stand-in panel, registered before the controller's first frame.
    void SetUp() override {
        Build();
        RegisterStandIns({{GameState::GDPRConsentPopup, false},
                          {GameState::MainMenu, false},
                          {GameState::SelectionScene, false},
                          {GameState::TryLaterVideoPopup, true}});
        Frames(1);
        nav().AddGameStateChanged([this](GameState g) { changes.push_back(g); });
    }
    void RegisterStandIns(const std::vector<std::pair<GameState, bool>>& states) {
        engine::Node* templates = nav().node().Find("Templates");
        ASSERT_NE(templates, nullptr);
        nav().panels.clear();
        for (const auto& [state, popup] : states) {
            auto& t = templates->AddChild("StandIn" + game::GameStateName(state)).AddComponent<game::PanelTemplate>();
            t.state = state;
            t.isPopup = popup;
            t.build = [state, popup](engine::World& w, engine::Node& parent) -> engine::Node& {
                return scenetest::BuildPlaceholderPanel(w, parent, state, popup);
            };
            nav().panels.push_back(&t);
        }
    }
    engine::Ref<BasePanel> Copy(GameState g) { return nav().CreatedPanel(g); }
    // A copy is alive and on screen.
    static bool Shown(const engine::Ref<BasePanel>& copy) {
        return copy && !copy->node().destroyPending() && copy->node().activeInHierarchy();
    }
};

TEST_F(NavigationTest, APopupKeepsTheScreenBelowAliveAndShowsItAgainOnClose) {
    nav().PushPanel(GameState::MainMenu);
    Frames(1);
    const engine::Ref<BasePanel> menu = Copy(GameState::MainMenu);
    ASSERT_TRUE(Shown(menu));

    nav().PushPanel(GameState::TryLaterVideoPopup);
    Frames(1);
    const engine::Ref<BasePanel> popup = Copy(GameState::TryLaterVideoPopup);
    EXPECT_TRUE(Shown(popup));
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "TryLaterVideoPopup"}));

    nav().PopMenu();
    Frames(1);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(Copy(GameState::MainMenu), menu);  // shown again, not rebuilt
    EXPECT_EQ(changes,
              (std::vector<GameState>{GameState::MainMenu, GameState::TryLaterVideoPopup, GameState::MainMenu}));
}

TEST_F(NavigationTest, PushingAFullScreenDestroysTheCopyBelowAndPoppingBuildsAFreshOne) {
    const engine::Ref<BasePanel> consent = Copy(GameState::GDPRConsentPopup);
    nav().PushPanel(GameState::MainMenu);
    Frames(1);
    EXPECT_FALSE(consent);
    const engine::Ref<BasePanel> menu = Copy(GameState::MainMenu);
    // The id is kept because the Ref will be null by the time the new copy exists, and a new
    // object may get the old address.
    const std::uint64_t firstId = menu->id();

    nav().PushPanel(GameState::SelectionScene);
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(Shown(Copy(GameState::SelectionScene)));

    nav().PopMenu();
    Frames(1);
    const engine::Ref<BasePanel> fresh = Copy(GameState::MainMenu);
    ASSERT_TRUE(Shown(fresh));
    EXPECT_NE(fresh->id(), firstId);
    EXPECT_EQ(Copy(GameState::SelectionScene), nullptr);
    // One copy per state under the camera, whatever happened before.
    EXPECT_EQ(world->FindWithTag("Camera")->childCount(), 1u);
}

TEST_F(NavigationTest, TheRefreshPatternRebuildsTheScreenAndRaisesTheEventOnce) {
    nav().PushPanel(GameState::MainMenu);
    Frames(1);
    const engine::Ref<BasePanel> before = Copy(GameState::MainMenu);
    changes.clear();

    // The target is already on top, so the stack keeps its two entries, yet the copy is destroyed
    // and built again.
    nav().PopMenuToState(nav().NavigationStackPeek());
    Frames(1);
    EXPECT_FALSE(before);
    EXPECT_TRUE(Shown(Copy(GameState::MainMenu)));
    EXPECT_EQ(changes, std::vector<GameState>{GameState::MainMenu});
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
}

TEST_F(NavigationTest, PopToStateHidesTheTopAndWhatWasAliveBelowItAndPopsEverythingAbove) {
    nav().PushPanel(GameState::MainMenu);
    nav().PushPanel(GameState::SelectionScene);
    nav().PushPanel(GameState::TryLaterVideoPopup);
    Frames(1);
    const engine::Ref<BasePanel> selection = Copy(GameState::SelectionScene);
    changes.clear();

    nav().PopMenuToState(GameState::GDPRConsentPopup);
    Frames(1);
    EXPECT_EQ(nav().stack, Names{"GDPRConsentPopup"});
    EXPECT_EQ(changes, std::vector<GameState>{GameState::GDPRConsentPopup});
    EXPECT_TRUE(Shown(Copy(GameState::GDPRConsentPopup)));
    // Below a pop-up the selection screen stayed alive; popped past, it goes with the pop-up
    // rather than stay on screen with no state on the stack.
    EXPECT_FALSE(selection);
    EXPECT_FALSE(Copy(GameState::TryLaterVideoPopup));
}

// A push of a state already on the stack pops back to it, so no state is ever on it twice.
struct PushAgainCase {
    const char* name;
    // Must not be empty, because the test takes the last entry as the repeated push.
    std::vector<GameState> pushes;  // over the consent pop-up; the last one is already on the stack
    Names stackAfter;
    std::size_t liveCopies;  // panel copies under the camera afterwards
    // Lets Google Test print the case's name in messages instead of the raw bytes of the struct.
    friend void PrintTo(const PushAgainCase& c, std::ostream* os) { *os << c.name; }
};

class PushAgainTest : public NavigationTest, public ::testing::WithParamInterface<PushAgainCase> {};

TEST_P(PushAgainTest, PopsBackToTheStateInsteadOfStackingItTwice) {
    const std::vector<GameState>& pushes = GetParam().pushes;
    // Pushes all but the last entry. With MainMenu, TryLaterVideoPopup, TryLaterVideoPopup, the
    // first two are pushed here and the third is the repeat made below.
    for (std::size_t i = 0; i + 1 < pushes.size(); ++i) nav().PushPanel(pushes[i]);
    Frames(1);
    const GameState again = pushes.back();
    // In the pop-up case this is a live copy that has to go. In the other two it is already null,
    // since a full screen pushed above destroyed it.
    const engine::Ref<BasePanel> before = Copy(again);
    changes.clear();
    // Cleared so that the message looked for below can only come from the repeated push.
    null.log.Clear();

    nav().PushPanel(again);
    Frames(1);
    EXPECT_EQ(nav().stack, GetParam().stackAfter);
    EXPECT_EQ(changes, std::vector<GameState>{again});
    EXPECT_TRUE(Shown(Copy(again)));
    EXPECT_FALSE(before);  // shown afresh, as popping back to it does
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Log, "already on the navigation stack")) << null.log.Text();
    EXPECT_EQ(world->FindWithTag("Camera")->childCount(), GetParam().liveCopies);
}

INSTANTIATE_TEST_SUITE_P(
    States, PushAgainTest,
    ::testing::Values(PushAgainCase{"APopupOnTop",
                                    {GameState::MainMenu, GameState::TryLaterVideoPopup, GameState::TryLaterVideoPopup},
                                    {"GDPRConsentPopup", "MainMenu", "TryLaterVideoPopup"},
                                    2},
                      PushAgainCase{"TheBottomState",
                                    {GameState::MainMenu, GameState::SelectionScene, GameState::GDPRConsentPopup},
                                    {"GDPRConsentPopup"},
                                    1},
                      PushAgainCase{"AScreenBelowTheTop",
                                    {GameState::MainMenu, GameState::SelectionScene, GameState::MainMenu},
                                    {"GDPRConsentPopup", "MainMenu"},
                                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the three calls logs one error: popping the last state, popping to a state that is not
// on the stack, and pushing a state without a panel.
TEST_F(NavigationTest, ImpossiblePopsLogAnErrorAndChangeNothing) {
    const engine::Ref<BasePanel> consent = Copy(GameState::GDPRConsentPopup);
    null.log.Clear();
    nav().PopMenu();
    nav().PopMenuToState(GameState::SelectionScene);
    nav().PushPanel(GameState::DressupPanel);  // no panel registered for it
    Frames(1);
    EXPECT_EQ(null.log.Count(engine::LogLevel::Error), 3u) << null.log.Text();
    EXPECT_EQ(nav().stack, Names{"GDPRConsentPopup"});
    EXPECT_TRUE(Shown(consent));
    EXPECT_TRUE(changes.empty());
}

struct BackKeyCase {
    std::vector<GameState> pushes;  // over the consent pop-up
    Names stackAfter;
};

class BackKeyTest : public NavigationTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, TheBackKeyActsOnlyAtDepthTwo) {
    for (GameState g : GetParam().pushes) nav().PushPanel(g);
    Frames(1);
    game::SoundManager& sound = *game::Singleton<game::SoundManager>::Instance(*world);
    // The loop is started to see what the key does to it: it stops when the key acts and plays on
    // when the key is ignored.
    sound.PlayTapeSound();
    // The consent pop-up counts as one level, so one push gives depth two, where the key acts; no
    // push gives depth one and two pushes give three, where it does nothing.
    const bool acts = GetParam().pushes.size() == 1;

    world->input().KeyDown(engine::kKeyBack);
    Frames(1);
    EXPECT_EQ(nav().stack, GetParam().stackAfter);
    EXPECT_EQ(sound.inGameLoopAudioSource->isPlaying(), !acts);
    Frames(1);  // the key is down in one frame only
    EXPECT_EQ(nav().stack, GetParam().stackAfter);
}

// The last two cases have the same depth and differ in what is on top, a full screen or a pop-up:
// the key ignores both.
INSTANTIATE_TEST_SUITE_P(Depths, BackKeyTest,
                         ::testing::Values(BackKeyCase{{}, {"GDPRConsentPopup"}},
                                           BackKeyCase{{GameState::MainMenu}, {"GDPRConsentPopup"}},
                                           BackKeyCase{{GameState::MainMenu, GameState::SelectionScene},
                                                       {"GDPRConsentPopup", "MainMenu", "SelectionScene"}},
                                           BackKeyCase{{GameState::MainMenu, GameState::TryLaterVideoPopup},
                                                       {"GDPRConsentPopup", "MainMenu", "TryLaterVideoPopup"}}));

TEST_F(NavigationTest, ALaterSceneWithItsOwnControllerAndGameManagerLeavesTheFirstInCharge) {
    nav().PushPanel(GameState::MainMenu);
    Frames(1);
    game::GameNavigationController* first = &nav();
    game::GameManager* firstGm = &gm();
    // Two marks on the first manager. After the load the mute flag must be false again while the
    // selection is still 3, so a new scene resets the one and keeps the other.
    firstGm->isSoundPaused = true;
    firstGm->dressSelectionIndex = 3;
    const engine::Ref<BasePanel> menu = Copy(GameState::MainMenu);
    null.log.Clear();

    // The same set-up in the next scene.
    world->CreateNode("Loader").AddComponent<SceneLoader>().build = scene::BuildMainScene;
    // The loader asks for the new scene during the first frame; the second lets it settle before
    // the controllers and managers are counted.
    Frames(2);
    EXPECT_EQ(world->FindAllWithTag("GameNavigationController").size(), 1u);
    EXPECT_EQ(world->FindAllWithTag("GameManager").size(), 1u);
    EXPECT_EQ(&nav(), first);
    EXPECT_EQ(&gm(), firstGm);
    EXPECT_FALSE(firstGm->isSoundPaused);
    EXPECT_EQ(firstGm->dressSelectionIndex, 3);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(Copy(GameState::MainMenu), menu);
    // The log was cleared before the load, so a panel created by the later scene's controller
    // would show up here.
    EXPECT_TRUE(LogLinesStartingWith("Creating Menu ").empty());
    // The game goes on as before.
    nav().PushPanel(GameState::SelectionScene);
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(Shown(Copy(GameState::SelectionScene)));
}

// Showing and hiding by state creates and removes a copy beside the stack and reports no change.
// The copy has to be gone after hiding, not just inactive.
TEST_F(NavigationTest, ShowAndHideAtStateLeaveTheStackAlone) {
    nav().ShowMenuAtState(GameState::SelectionScene);
    Frames(1);
    EXPECT_TRUE(Shown(Copy(GameState::SelectionScene)));
    nav().HideMenuAtState(GameState::SelectionScene);
    Frames(1);
    EXPECT_EQ(Copy(GameState::SelectionScene), nullptr);
    EXPECT_EQ(nav().stack, Names{"GDPRConsentPopup"});
    EXPECT_TRUE(changes.empty());
}

TEST_F(NavigationTest, TheDriverCanNavigateByName) {
    EXPECT_TRUE(nav().CallMethod("PushPanel", "MainMenu"));
    // The state may be given as a number in text form as well as by name. The pop that follows
    // brings the stack back to MainMenu.
    EXPECT_TRUE(nav().CallMethod("PushPanel", "9"));
    EXPECT_TRUE(nav().CallMethod("PopMenuToState", "MainMenu"));
    Frames(1);
    EXPECT_EQ(nav().GetField("stack"), nlohmann::json::array({"GDPRConsentPopup", "MainMenu"}));
    null.log.Clear();
    // The result is not looked at; what counts is that the error quotes the unknown name, so that
    // a typing mistake can be found.
    nav().CallMethod("PushPanel", "Nowhere");
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, "Nowhere"));
}

// A tester's jump to a screen: the driver pushes through the controller, by the state's name.
TEST_F(NavigationTest, TheDriverPushesAStateByNameAndNamesTheKnownOnesWhenItCannot) {
    engine::Driver driver(*world);
    auto answer = driver.Execute("push SelectionScene");
    // Stops the test here on a refused push and prints the whole answer, before the stack is read
    // from it.
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["stack"], nlohmann::json::array({"GDPRConsentPopup", "SelectionScene"}));
    EXPECT_TRUE(Shown(Copy(GameState::SelectionScene)));
    EXPECT_EQ(changes, std::vector<GameState>{GameState::SelectionScene});

    for (const char* state : {"Nowhere", "GamePlayPanel"}) {
        answer = driver.Execute(std::string("push ") + state);
        EXPECT_FALSE(answer["ok"].get<bool>()) << state;
        const std::string error = answer["error"].get<std::string>();
        EXPECT_NE(error.find(state), std::string::npos) << error;
        EXPECT_NE(error.find("(states: GDPRConsentPopup MainMenu SelectionScene TryLaterVideoPopup)"),
                  std::string::npos)
            << error;
    }
    // The refused pushes left the stack alone, and the one recorded change is still that of the
    // first push.
    EXPECT_EQ(driver.Execute("stack")["stack"], nlohmann::json::array({"GDPRConsentPopup", "SelectionScene"}));
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace scenetest
