#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/play/Screens.h"
#include "engine/audio/AudioSource.h"
#include "engine/driver/Driver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/BasicAdNetwork.h"
#include "game/sewing/ChalkLines.h"
#include "game/sewing/GamePlay.h"
#include "game/sewing/Pins.h"
#include "game/sewing/Scissor.h"
#include "game/sewing/SprayBottle.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;

class BannerCounter final : public game::BasicAdNetwork {
public:
    void ShowAd() override { ++shows; }
    int shows = 0;
};

// The start scene with the real menus on a fresh data folder, played through the driver as a
// tester would: agree, then jump to the gameplay panel.
class GamePlayScreenTest : public SceneTest {
protected:
    std::unique_ptr<engine::Driver> driver;

    void SetUp() override {
        Launch();
        driver = std::make_unique<engine::Driver>(*world);
        Run("click OnAgree");
        Run("wait 1.2");
    }
    nlohmann::json Run(const std::string& line) {
        nlohmann::json answer = driver->Execute(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    nlohmann::json Get(const std::string& what) { return Run("get " + what)["value"]; }
    engine::Node* Named(const std::string& path) {
        auto* panel = nav().CreatedPanel(GameState::GamePlayPanel);
        return panel ? panel->node().Find(path) : nullptr;
    }
    static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
    engine::Node* Edge(const std::string& tag) { return Named("Table/" + tag); }
    engine::AudioSource& loopChannel() {
        return *game::Singleton<game::SoundManager>::Instance(*world)->inGameLoopAudioSource;
    }
    Names Stack() { return Run("stack")["stack"].get<Names>(); }
    // The gameplay panel pushed, then the spray, the iron and the four chalk lines as the autoplay
    // plays them; the chalk step is still handing over to the pins.
    void UpToThePins() {
        Run("push GamePlayPanel");
        Run("drag SprayBottle ShowerBottleL hold 11");
        Run("drag Ironing ShowerBottleL hold 11");
        for (const std::string_view edge : play::kChalkEdges) {
            Run("drag ChalkLines " + std::string(edge));
            Run("wait 3.5");
        }
    }
};

// The driver script of the autoplay: each named edge is the one the tool took, since from its
// resting place a tool reaches the nearer edges first (it takes the first edge it touches).
TEST_F(GamePlayScreenTest, ThePanelPlaysThroughFromTheSprayToTheLastCutAndPushesTheMachineSetUp) {
    Run("push GamePlayPanel");
    EXPECT_FALSE(Shown(Named("Table/IronStand/Iron")));
    Run("drag SprayBottle ShowerBottleL hold 11");
    EXPECT_EQ(Get("SprayBottle.isCompleted"), true);
    EXPECT_TRUE(Shown(Named("Table/IronStand/Iron")));

    Run("drag Ironing ShowerBottleL hold 11");
    EXPECT_EQ(Get("Ironing.isCompleted"), true);
    EXPECT_TRUE(Shown(Named("Table/ChalkBox")));

    for (const std::string_view edge : play::kChalkEdges) {
        Run("drag ChalkLines " + std::string(edge));
        Run("wait 3.5");
        auto* line = Edge(std::string(edge))->GetComponentInChildren<engine::TextureWidget>();
        EXPECT_GT(line->fillAmount, 0.999f) << edge << " drawn";
    }
    EXPECT_EQ(Get("ChalkLines.linesCounter"), 4);
    // The chalk step hands over 4.2 s after its last contact (its own timeline), and the pin
    // container then slides in.
    EXPECT_FALSE(Shown(Named("Table/PinContainer")));
    Run("wait 1");
    EXPECT_TRUE(Shown(Named("Table/PinContainer")));

    for (std::size_t k = 0; k < play::kPinEdges.size(); ++k) {
        const std::string edge(play::kPinEdges[k]);
        const auto answer = Run("drag Pins#" + std::to_string(k) + " " + edge);
        EXPECT_EQ(Edge(edge)->Find(answer["node"].get<std::string>()) != nullptr, true)
            << "pin " << k << " on " << edge;
    }
    EXPECT_EQ(Get("GameManager.pinsCounter"), 0);
    for (const char* counter : {"isLeftPins", "isTopPins", "isRightPins", "isBottomPins"})
        EXPECT_EQ(Get(std::string("GameManager.") + counter), 0) << counter;
    EXPECT_TRUE(Shown(Named("Table/ScissorContainer")));

    for (const std::string_view edge : play::kCutEdges) {
        Run("drag Scissor " + std::string(edge));
        EXPECT_FALSE(Edge(std::string(edge))->GetComponent<engine::BoxCollider>()->enabled()) << edge << " cut";
        if (edge != play::kCutEdges.back()) Run("wait 4.5");
    }
    // The fourth cut's reset ends the step with the shine burst; the push comes 1.5 s later.
    for (int guard = 0; guard < 400 && LogLinesStartingWith("Scissor finished").empty(); ++guard) Frames(1);
    const double reset = world->time().time;
    EXPECT_EQ(Get("Scissor.cuttingCounter"), 4);
    EXPECT_EQ(Stack().back(), "GamePlayPanel");
    while (world->time().time < reset + 1.5 - 1.0 / 60.0 - 1e-4) Frames(1);
    EXPECT_EQ(Stack().back(), "GamePlayPanel");
    Frames(2);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "GamePlayPanel", "StitchingPanel"}));
    Run("wait 1");
    EXPECT_EQ(nav().CreatedPanel(GameState::GamePlayPanel), nullptr) << "replaced, snipping and all";
}

// The spray, the iron and the four chalk lines as the autoplay plays them, up to the pins at
// rest on their cushion.
class PinDropTest : public GamePlayScreenTest {
protected:
    void SetUp() override {
        GamePlayScreenTest::SetUp();
        UpToThePins();
        Run("wait 3.5");
        pin = Named("Table/PinContainer/Pin0Stand/Pin0");
        ASSERT_NE(pin, nullptr);
    }
    // Where the finger holds the pin, from the pin's centre (world units).
    engine::Vec2 Grip() const {
        engine::Vec2 c[4];
        pin->GetComponent<engine::BoxCollider>()->WorldCorners(c);
        const engine::Vec3 at = pin->position();
        return (c[0] + c[2]) * 0.5f - engine::Vec2{at.x, at.y};
    }
    // A finger's path that touches no edge on the way: up from the cushion, across above the
    // cloth, then down to let the pin go with its centre at `centre`.
    void DropAt(engine::Vec3 centre) {
        const engine::Vec2 grip = Grip();
        const engine::Vec2 finger{centre.x + grip.x, centre.y + grip.y};
        const engine::Vec3 rest = pin->position();
        const engine::Vec2 held{rest.x + grip.x, rest.y + grip.y};
        Run("press Pins#0");
        const float above = (540 - 300) * engine::kWorldPerDesignPixel;
        Run("move " + std::to_string(held.x) + " " + std::to_string(above));
        Run("move " + std::to_string(finger.x) + " " + std::to_string(above));
        Run("move " + std::to_string(finger.x) + " " + std::to_string(finger.y));
        EXPECT_TRUE(pin->GetComponent<engine::BoxCollider>()->enabled()) << "touched an edge on the way";
        Run("release");
        Run("wait 1.1");
    }
    engine::Vec3 FirstSpot(const std::string& tag) {
        for (const auto& e : game::Pins::kEdges)
            if (e.tag == tag) return Edge(tag)->position() + engine::Vec3{e.firstOffset.x, e.firstOffset.y, 0};
        ADD_FAILURE() << "no edge " << tag;
        return {};
    }
    engine::Node* pin = nullptr;
};

struct OffASpot {
    const char* edge;
    engine::Vec2 offPx;  // where the pin is let go from its spot, frame pixels (y down)
};

class PinLetGoBesideASpotTest : public PinDropTest, public ::testing::WithParamInterface<OffASpot> {};

// A pin let go a finger's width (70 px) beside a free spot, having touched no edge, takes that
// edge's spot instead of gliding back: above the top edge, where the pin's point sits on the
// circle while its head is still clear of the edge, and off the two top corners.
TEST_P(PinLetGoBesideASpotTest, StaysOnThatEdge) {
    const std::string tag = GetParam().edge;
    const engine::Vec3 spot = FirstSpot(tag);
    const engine::Vec2 off = GetParam().offPx;
    DropAt(spot + engine::Vec3{off.x, -off.y, 0} * engine::kWorldPerDesignPixel);
    EXPECT_EQ(pin->parent(), Edge(tag));
    EXPECT_LT(engine::Vec3::Distance(pin->position(), spot), 1e-4f) << "on the edge's first spot";
    EXPECT_EQ(Get("GameManager.pinsCounter"), 1);
    EXPECT_FALSE(pin->GetComponent<engine::BoxCollider>()->enabled()) << "placed for good";
}

INSTANTIATE_TEST_SUITE_P(Edges, PinLetGoBesideASpotTest,
                         ::testing::Values(OffASpot{"LineTop", {0, 0}}, OffASpot{"LineTop", {0, -70}},
                                           OffASpot{"LineLeft", {-50, -50}}, OffASpot{"LineRight", {50, -50}}),
                         [](const auto& info) {
                             const engine::Vec2 o = info.param.offPx;
                             return std::string(info.param.edge) + (o.x == 0 && o.y == 0 ? "OnTheCircle" : "Beside");
                         });

// Let go above the cushion, so that it glides home across no edge.
TEST_F(PinDropTest, APinLetGoFarFromEveryFreeSpotGoesBackToItsCushion) {
    const engine::Vec3 rest = pin->position();
    DropAt(FirstSpot("LineRight") + engine::Vec3{250, 200, 0} * engine::kWorldPerDesignPixel);
    Run("wait 2");
    EXPECT_EQ(pin->parent()->name(), "Pin0Stand");
    EXPECT_LT(engine::Vec3::Distance(pin->position(), rest), 0.01f);
    EXPECT_EQ(Get("GameManager.pinsCounter"), 0);
}

// The pins as the autoplay sets them, up to the scissors at rest in their holder.
class CutTest : public PinDropTest {
protected:
    void SetUp() override {
        PinDropTest::SetUp();
        for (std::size_t k = 0; k < play::kPinEdges.size(); ++k)
            Run("drag Pins#" + std::to_string(k) + " " + std::string(play::kPinEdges[k]));
        Run("wait 3");
        ASSERT_TRUE(Shown(Named("Table/ScissorContainer")));
    }
    static std::string MoveTo(engine::Vec2 framePx) {
        return "move " + std::to_string((framePx.x - 960) * engine::kWorldPerDesignPixel) + " " +
               std::to_string((540 - framePx.y) * engine::kWorldPerDesignPixel);
    }
    std::vector<std::string> Cut() {
        std::vector<std::string> cut;
        for (const char* tag : {"LineBottom", "LineLeft", "LineRight", "LineTop"})  // sorted
            if (!Edge(tag)->GetComponent<engine::BoxCollider>()->enabled()) cut.push_back(tag);
        return cut;
    }
};

struct FingerOnAnEdge {
    const char* edge;
    engine::Vec2 finger;  // frame pixels, on the edge's cut line
};

class FingerCutsTest : public CutTest, public ::testing::WithParamInterface<FingerOnAnEdge> {};

// The scissors reach the right edge first from their holder, so it is cut first, as a child's
// would be. Then the finger goes straight across the cloth to the edge; the scissors' box, which
// reaches 100 px below the finger, passes over the bottom edge on the way to the left one: only
// the edge the finger comes to is cut.
TEST_P(FingerCutsTest, TheEdgeTheFingerIsOnIsCut) {
    const std::string edge = GetParam().edge;
    std::vector<std::string> expected{edge};
    if (edge != "LineRight") {
        Run("drag Scissor LineRight");
        Run("wait 4.5");
        expected = {edge, "LineRight"};
        std::sort(expected.begin(), expected.end());
    }
    Run("press Scissor");
    Run(MoveTo(GetParam().finger));
    Run("wait 0.1");
    EXPECT_EQ(Cut(), expected);
    Run("release");
    Run("wait 4.5");
    EXPECT_EQ(Cut(), expected) << "nothing cut on the way home";
}

INSTANTIATE_TEST_SUITE_P(Edges, FingerCutsTest,
                         ::testing::Values(FingerOnAnEdge{"LineRight", {1240, 715}},
                                           FingerOnAnEdge{"LineLeft", {680, 800}},
                                           FingerOnAnEdge{"LineTop", {960, 560}},
                                           FingerOnAnEdge{"LineBottom", {960, 870}}),
                         [](const auto& info) { return std::string(info.param.edge); });

// Scissors let go above the cloth glide home over its top and right edges and cut nothing.
TEST_F(CutTest, ScissorsLetGoCutNothing) {
    Run("press Scissor");
    for (const engine::Vec2 point : {engine::Vec2{1570, 300}, engine::Vec2{960, 300}}) Run(MoveTo(point));
    Run("release");
    Run("wait 3");
    EXPECT_TRUE(Cut().empty());
    EXPECT_EQ(Get("Scissor.cuttingCounter"), 0);
}

TEST_F(GamePlayScreenTest, ItsStartShowsTheBannerAndLogsNoScreenView) {
    auto* ads = game::AdvertisementManager::Instance(*world);
    engine::Node& adapterNode = world->CreateNode("Banner");
    auto& banner = adapterNode.AddComponent<BannerCounter>();
    ads->bannerAds.emplace_back(&banner);
    const std::size_t reports = analytics.reports().size();
    Run("push GamePlayPanel");
    EXPECT_EQ(banner.shows, 1);
    EXPECT_EQ(analytics.reports().size(), reports);
}

TEST_F(GamePlayScreenTest, GoingHomeMidLineSilencesTheChalkAndAFreshClothStartsFromTheSpray) {
    Run("push GamePlayPanel");
    Run("drag SprayBottle ShowerBottleL hold 11");
    Run("drag Ironing ShowerBottleL hold 11");
    Run("drag ChalkLines LineRight");
    Run("wait 1.5");
    ASSERT_TRUE(loopChannel().isPlaying()) << "the chalk sound runs";
    Run("click OnClick");  // the settings fold out
    Run("wait 0.5");
    Run("click HomeBtnCallBack");
    Run("wait 0.2");
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_FALSE(loopChannel().isPlaying());

    Run("push GamePlayPanel");
    EXPECT_EQ(Get("SprayBottle.isCompleted"), false);
    EXPECT_EQ(Get("ChalkLines.linesCounter"), 0);
    EXPECT_FALSE(Shown(Named("Table/ChalkBox")));
}

// The pin counters outlive the panel: a cloth left after three pins, one of them on the left
// edge, starts again from clear counters when the panel is shown anew.
TEST_F(GamePlayScreenTest, ACopyShownAnewAfterThreePinsStartsWithClearPinCounters) {
    UpToThePins();
    Run("wait 1");
    Run("drag Pins#0 LineRight");
    Run("drag Pins#1 LineRight");
    Run("drag Pins#2 LineLeft");
    ASSERT_EQ(gm().pinsCounter, 3);
    ASSERT_EQ(gm().isLeftPins, 1);
    Run("click OnClick");
    Run("wait 0.5");
    Run("click OnRefreshButtonclicked");
    Run("wait 0.2");
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "GamePlayPanel"}));
    EXPECT_EQ(gm().pinsCounter, 0);
    EXPECT_EQ(gm().isLeftPins, 0);
    EXPECT_EQ(gm().isRightPins, 0);
}

}  // namespace
}  // namespace scenetest
