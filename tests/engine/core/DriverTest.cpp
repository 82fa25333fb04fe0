#include <gtest/gtest.h>

#include "engine/driver/Driver.h"
#include "engine/driver/NavigationStack.h"
#include "engine/input/DragObject.h"
#include "engine/services/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

class DriverTest : public WorldTest {
protected:
    engine::Driver driver{world};

    static void Ok(const nlohmann::json& answer) { ASSERT_TRUE(answer.value("ok", false)) << answer.dump(); }
    engine::Button& MakeButton(const std::string& name, Recorder& handler, int depth, std::string arg = {}) {
        Node& n = world.CreateNode(name);
        n.AddComponent<engine::TextureWidget>().depth = depth;
        Box(n, {0.3f, 0.3f, 0});
        auto& b = n.AddComponent<engine::Button>();
        b.Bind<&Recorder::Named>(handler, std::move(arg));
        return b;
    }
};

TEST_F(DriverTest, EveryCommandAnswersOneObjectAndBadOnesSayWhy) {
    struct Case {
        const char* line;
        bool ok;
        const char* errorPart;
    };
    // The refusals cover both malformed lines and well-formed ones the bare world cannot serve.
    // Asking for the stack succeeds without any navigation, while pushing onto it fails.
    const Case cases[] = {
        {"wait 0.5", true, ""},
        {"frames 3", true, ""},
        {"prefs", true, ""},
        {"stack", true, ""},
        {"log", true, ""},
        {"", false, "empty"},
        {"fly away", false, "unknown command 'fly'"},
        {"wait soon", false, "wait needs seconds"},
        {"wait -1", false, "wait needs seconds"},
        {"frames 2.5", false, "whole number"},
        {"click", false, "usage: click"},
        {"click OnNothing", false, "no shown button is bound to OnNothing"},
        {"get Recorder", false, "usage: get"},
        {"get Nobody.field", false, "no live Nobody"},
        {"drag Recorder NoTag", false, "no shown node tagged NoTag"},
        {"drag Recorder#x Tag", false, "no shown node tagged Tag"},
        {"release", false, "nothing is pressed"},
        {"key front", false, "usage: key back"},
        {"shot out.png", false, "no renderer"},
        {"push", false, "usage: push STATE"},
        {"push MainMenu", false, "no navigation stack"},
    };
    for (const Case& c : cases) {
        // One driver runs every line in turn, so a failed command must not spoil the ones after
        // it.
        nlohmann::json answer = driver.Execute(c.line);
        EXPECT_EQ(answer["ok"].get<bool>(), c.ok) << c.line << " -> " << answer.dump();
        if (!c.ok) {
            // Compares only a part of the message, so its wording can grow around that part. The
            // error is read only for refusals, because get<std::string> throws when the key is
            // absent.
            EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos)
                << c.line << " -> " << answer.dump();
        }
    }
    // Still false after the whole table: only the quit command may raise the flag.
    EXPECT_FALSE(driver.quit());
    EXPECT_TRUE(driver.Execute("quit")["ok"].get<bool>());
    EXPECT_TRUE(driver.quit());
}

TEST_F(DriverTest, ClickTapsTheFrontButtonAndRefusesACoveredOne) {
    auto& handler = AddRecorder(world.CreateNode("panel"), "panel");
    MakeButton("three", handler, 2, "3");
    // Lets the new button go through a frame before it is clicked.
    Frames(1);
    auto answer = driver.Execute("click Named 3");
    EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(Only("Named"), (std::vector<std::string>{"panel:Named(3)"}));

    // A blocker in front: the tap would land on it, so the driver refuses.
    Node& cover = world.CreateNode("cover");
    // Depth 10 against the button's 2, and a larger box at the same centre, so the cover takes any
    // tap meant for the button.
    cover.AddComponent<engine::TextureWidget>().depth = 10;
    Box(cover, {1, 1, 0});
    answer = driver.Execute("click Named 3");
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(answer["error"].get<std::string>().find("covered by cover"), std::string::npos);
    // The count stays at one: the refused click must not have sent a tap anyway.
    EXPECT_EQ(Only("Named").size(), 1u);
}

// A name no component has is taken for a button's handler: press holds that button as a finger
// would until release, so a repeating button keeps acting in between.
TEST_F(DriverTest, PressHoldsAButtonByItsHandlerUntilTheRelease) {
    auto& handler = AddRecorder(world.CreateNode("panel"), "panel");
    MakeButton("arrow", handler, 2, "left").repeatEverySeconds = 0.25f;
    MakeButton("other", handler, 2, "right").node().localPosition = {0.6f, 0, 0};
    Frames(1);
    auto answer = driver.Execute("press Named left");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["node"], "arrow");
    EXPECT_EQ(Only("Named(left)").size(), 1u);
    Ok(driver.Execute("wait 1"));
    EXPECT_GE(Only("Named(left)").size(), 4u);
    EXPECT_FALSE(driver.Execute("press Named right")["ok"].get<bool>()) << "one finger at a time";
    Ok(driver.Execute("release"));
    const std::size_t held = Only("Named(left)").size();
    Ok(driver.Execute("wait 1"));
    EXPECT_EQ(Only("Named(left)").size(), held);
    EXPECT_TRUE(Only("Named(right)").empty());

    answer = driver.Execute("press Nobody");
    ASSERT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(answer["error"].get<std::string>().find("no shown Nobody"), std::string::npos) << answer.dump();
    EXPECT_NE(answer["error"].get<std::string>().find("no shown button is bound to Nobody"), std::string::npos);
    answer = driver.Execute("press Named up");
    EXPECT_NE(answer.value("error", std::string()).find("no shown button is bound to Named up"), std::string::npos)
        << answer.dump();
}

TEST_F(DriverTest, DragCarriesAToolOntoATaggedTargetThroughTheInputPath) {
    Node& tool = world.CreateNode("tool");
    tool.localPosition = {-0.8f, 0, 0};
    Box(tool, {0.2f, 0.2f, 0}, true);
    // DragObject makes the node follow the pointer, so the tool gets there by press, move and
    // release rather than by having its position set.
    tool.AddComponent<engine::DragObject>();
    AddRecorder(tool, "tool");
    Node& spot = world.CreateNode("spot");
    // The command finds the spot by this tag, while the answer reports the node's name, hence
    // "Spot" in one and "spot" in the other.
    spot.tag = "Spot";
    spot.localPosition = {0.6f, 0.3f, 0};
    Box(spot, {0.1f, 0.1f, 0});
    Frames(1);

    // The first word picks the tool by component type. The tool carries the only Recorder here, so
    // the choice is unambiguous.
    auto answer = driver.Execute("drag Recorder Spot hold 0.2");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["target"], "spot");
    EXPECT_NEAR(tool.position().x, 0.6f, 1e-3);
    EXPECT_NEAR(tool.position().y, 0.3f, 1e-3);
    // Exactly one Enter and one Release: the tool arrives once and is let go once.
    EXPECT_EQ(Only("tool:Enter spot").size(), 1u);
    EXPECT_EQ(Only("tool:Release").size(), 1u);

    // A target whose collider is off is not a target.
    spot.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(driver.Execute("drag Recorder Spot")["ok"].get<bool>());
}

// The game's navigation as the driver sees it: a stack of names, and a push that may refuse.
class FakeNavigation final : public engine::Component, public engine::NavigationStack {
public:
    std::string_view TypeName() const override { return "FakeNavigation"; }
    std::vector<std::string> names = {"Start"};
    std::vector<std::string> StackNames() const override { return names; }
    std::vector<std::string> PushableStates() const override { return {"Start", "Next"}; }
    // An empty result means the push was done; a text is the reason for refusal, which the driver
    // hands on unchanged as its error.
    std::optional<std::string> PushStateNamed(std::string_view state) override {
        if (state != "Next") return "no screen for " + std::string(state);
        names.push_back("Next");
        return std::nullopt;
    }
};

TEST_F(DriverTest, StackAndPushGoThroughTheNavigationTheGameRegisters) {
    // With no navigation registered the answer is an empty array, not an error.
    EXPECT_EQ(driver.Execute("stack")["stack"], nlohmann::json::array());
    auto& nav = world.CreateNode("nav").AddComponent<FakeNavigation>();
    // Registered under the interface type, which is how the driver asks for it. The driver was
    // built earlier, so it has to look the service up when a command arrives.
    world.RegisterService<engine::NavigationStack>(nav);
    EXPECT_EQ(driver.Execute("stack")["stack"], nlohmann::json::array({"Start"}));

    const double before = world.time().unscaledTime;
    auto pushed = driver.Execute("push Next");
    ASSERT_TRUE(pushed["ok"].get<bool>()) << pushed.dump();
    EXPECT_EQ(pushed["stack"], nlohmann::json::array({"Start", "Next"}));
    EXPECT_GT(world.time().unscaledTime, before) << "the new screen gets its first frame";

    auto refused = driver.Execute("push Elsewhere");
    EXPECT_FALSE(refused["ok"].get<bool>());
    EXPECT_EQ(refused["error"], "no screen for Elsewhere");
}

TEST_F(DriverTest, GetReadsDescribedFieldsAndPrefsShowsTheStore) {
    auto& r = AddRecorder(world.CreateNode("n"), "a");
    // Set directly on the component: the command reads the live member through the field that
    // Describe lists.
    r.counter = 4;
    EXPECT_EQ(driver.Execute("get Recorder.counter")["value"], 4);
    auto missing = driver.Execute("get Recorder.nothing");
    // An unknown field is answered with the names that do exist, so a caller can correct the
    // command.
    EXPECT_NE(missing["error"].get<std::string>().find("fields: counter"), std::string::npos);
    null.prefs.SetInt("PlayerScore", 12);
    // Each value keeps its stored type: the number comes back as 12 and "False" stays a string,
    // not a boolean.
    null.prefs.SetString("0_Dress1", "False");
    auto prefs = driver.Execute("prefs")["prefs"];
    EXPECT_EQ(prefs["PlayerScore"], 12);
    EXPECT_EQ(prefs["0_Dress1"], "False");
}

}  // namespace
}  // namespace enginetest
