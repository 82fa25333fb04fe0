#include <gtest/gtest.h>

#include <string>

#include "engine/driver/Driver.h"
#include "engine/ui/Widget.h"
#include "game/sewing/ToolController.h"
#include "scene/Toolkit.h"
#include "tests/game/GameFixture.h"

namespace scenetest {
namespace {

using engine::Vec3;

// Counts what the toolkit's bindings call on it.
class Listener final : public engine::Component {
public:
    std::string_view TypeName() const override { return "Listener"; }
    int taps = 0;
    int hints = 0;
    void Tap() { ++taps; }
    void TurnGestureOn() { ++hints; }

    // One list of bindable methods, templated on the describer: Describe passes its own at run
    // time, and constexpr also allows use at compile time.
    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("Tap", engine::Fn<&Listener::Tap>);
        d.Method("TurnGestureOn", engine::Fn<&Listener::TurnGestureOn>);
    }

protected:
    void Describe(engine::Describer& d) override { DescribeMethods(d); }
};

class ToolkitTest : public gametest::GameTest {
protected:
    // These members are initialised while the fixture is constructed, so the base class must have
    // created the world by then; doing that in SetUp would be too late. The driver also has to be
    // declared after nothing but the base, as it needs only the world.
    engine::Driver driver{*world};
    engine::Node& screen = world->CreateNode("Screen");
    Listener& listener = world->CreateNode("Listener").AddComponent<Listener>();

    // ASSERT needs a function returning void, and its early return leaves only this helper: the
    // calling test records the failure and carries on.
    static void Ok(const nlohmann::json& answer) { ASSERT_TRUE(answer.value("ok", false)) << answer.dump(); }
    static float Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
};

// One kind of button: how to build it, the sprite its face shows while held, and the name of the
// child that sinks. The builder is a plain function pointer, so the lambdas below cannot capture
// anything.
struct ButtonCase {
    const char* kind;
    engine::Node& (*build)(engine::Node& parent);
    const char* pressedFace;
    const char* sinkingPart;
};

class PressedLookTest : public ToolkitTest, public ::testing::WithParamInterface<ButtonCase> {};

// Held, the face shows its pressed picture and the icon or label sinks with it; let go, both
// come back, and the tap reaches the handler once.
TEST_P(PressedLookTest, TheFaceSinksWhileHeldAndTheTapReachesTheHandler) {
    const ButtonCase c = GetParam();
    engine::Node& button = c.build(screen);
    scene::OnClick<&Listener::Tap>(button, listener);
    auto* face = button.Find("Face")->GetComponent<engine::SpriteWidget>();
    engine::Node& part = *button.Find(c.sinkingPart);
    // A copy, while part is a reference: it keeps the unpressed position for both comparisons
    // after the node has moved.
    const Vec3 rest = part.localPosition;
    driver.Frames(1);

    Ok(driver.Press("Button"));
    EXPECT_EQ(face->spriteName(), c.pressedFace);
    EXPECT_LT(Distance(part.localPosition, rest + scene::Px(0, scene::layout::kButtonSink)), 1e-6f);
    Ok(driver.Release());
    EXPECT_EQ(face->spriteName(), button.GetComponent<engine::Button>()->normalSprite);
    EXPECT_EQ(part.localPosition, rest);
    EXPECT_EQ(listener.taps, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PressedLookTest,
                         ::testing::Values(ButtonCase{"Round",
                                                      [](engine::Node& p) -> engine::Node& {
                                                          return scene::RoundButton(
                                                              p, {.name = "Go", .icon = "UI/Icons/Play", .depth = 10});
                                                      },
                                                      "UI/ButtonRoundPressed", "Icon"},
                                           ButtonCase{"Pill",
                                                      [](engine::Node& p) -> engine::Node& {
                                                          return scene::PillButton(
                                                              p, {.name = "Go", .text = "OK", .depth = 10});
                                                      },
                                                      "UI/ButtonPillPressed", "Label"}),
                         [](const auto& info) { return std::string(info.param.kind); });

// A step container lands, then each tool captures its resting place and the step's hint is
// called back; a tool dragged away glides back there, inside the container; the slide-away
// takes the container off and hides it.
TEST_F(ToolkitTest, AStepContainerLandsAndItsToolsComeBackToWhereTheChildSawThem) {
    const Vec3 rest = scene::Px(-300, 200), enter = scene::Px(-1400, 200), leave = scene::Px(-300, 900);
    engine::Node& box = scene::StepContainer(
        screen, {.name = "Box", .rest = rest, .enterFrom = enter, .leaveTo = leave, .slideSeconds = 0.5f});
    const Vec3 toolAt = scene::Px(100, 0);
    engine::Node& tool =
        scene::ToolNode(box, {.name = "Chalk", .position = toolAt, .depth = 5, .initialPosFlag = false});
    scene::OnLanded(box, {&tool}, {engine::Bind<&Listener::TurnGestureOn>(listener)});
    auto* controller = tool.GetComponent<game::ToolController>();
    driver.Frames(1);
    EXPECT_FALSE(box.activeInHierarchy()) << "hidden until the step before hands over";
    EXPECT_FALSE(driver.Press("ToolController")["ok"].get<bool>());

    box.SetActive(true);
    driver.Wait(0.45);
    EXPECT_GT(Distance(box.localPosition, rest), 1e-3f) << "still sliding in";
    EXPECT_EQ(listener.hints, 0);
    driver.Wait(0.1);
    EXPECT_LT(Distance(box.localPosition, rest), 1e-6f);
    EXPECT_EQ(listener.hints, 1);
    driver.Wait(2.1);  // the resting place is committed 2 s after the capture
    EXPECT_EQ(controller->startPosition(), toolAt);

    Ok(driver.Press("ToolController"));
    Ok(driver.MoveTo({0.9f, -0.6f}));
    Ok(driver.Release());
    EXPECT_GT(Distance(tool.localPosition, toolAt), 0.5f);
    driver.Wait(2);
    EXPECT_LT(Distance(tool.localPosition, toolAt), 1e-3f);

    box.GetComponents<engine::TweenPosition>()[1]->PlayForward();
    driver.Wait(0.6);
    EXPECT_LT(Distance(box.localPosition, leave), 1e-6f);
    EXPECT_FALSE(box.activeSelf());
    EXPECT_EQ(listener.hints, 1);
}

}  // namespace
}  // namespace scenetest
