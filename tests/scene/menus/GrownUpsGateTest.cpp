// The grown-ups' gate in front of every link the menus open: only the right sum lets one out,
// and whatever the answer the child is back where she was.
#include <gtest/gtest.h>

#include "engine/ui/Widget.h"
#include "game/menus/GameSettings.h"
#include "game/menus/GrownUpsGate.h"
#include "game/menus/RateScript.h"
#include "tests/platform/TempFolder.h"
#include "tests/scene/menus/MenuFixture.h"

namespace menustest {
namespace {

using game::GrownUpsGate;

// Starts each test on the main menu with consent given. Gate returns null unless a gate panel
// currently exists, so a test has to open the gate before using it.
class GateTest : public MenuTest {
protected:
    void SetUp() override { LaunchAndAgree(); }
    game::GameSettings& settings() { return *game::Singleton<game::GameSettings>::Instance(*world); }
    GrownUpsGate* Gate() { return Panel<GrownUpsGate>(GameState::GrownUpsGatePopup); }
};

enum class Link { MoreGames, StorePage, FeedbackMail };

struct LinkPath {
    const char* name;
    Link link;
    // Differs by link because only the feedback mail leaves its rate-us pop-up open beneath the
    // gate.
    Names after;  // the stack once the gate has closed
};

class GatedLinkTest : public GateTest, public testing::WithParamInterface<LinkPath> {
protected:
    // From the main menu to the gate.
    void Open() {
        nav().PopMenuToState(GameState::MainMenu);
        driver->Frames(1);
        switch (GetParam().link) {
            case Link::MoreGames:
                Click("OnMoreGamesButtonClicked");
                break;
            case Link::StorePage:
            case Link::FeedbackMail:
                Click("OnFeedBackClicked");
                Click(GetParam().link == Link::StorePage ? "btnRate" : "SendEmail");
                break;
        }
        ASSERT_EQ(Stack().back(), "GrownUpsGatePopup");
    }
    std::string Expected() {
        switch (GetParam().link) {
            case Link::MoreGames:
                return settings().moreGamesLink();
            case Link::StorePage:
                return settings().rateUsURL();
            case Link::FeedbackMail:
                return game::RateScript::FeedbackMailLink(settings().feedbackAddress());
        }
        return {};
    }
};

TEST_P(GatedLinkTest, OnlyTheRightAnswerOpensTheLinkAndEveryAnswerLeavesTheChildWhereSheWas) {
    Open();
    AnswerGate(false);
    EXPECT_EQ(Stack(), GetParam().after);
    Open();
    Click("OnCloseClicked");
    EXPECT_EQ(Stack(), GetParam().after);
    // The list of opened links is never cleared, so this one check covers both the wrong answer
    // and the close button.
    EXPECT_TRUE(null.urls.opened.empty());

    Open();
    AnswerGate(true);
    EXPECT_EQ(Stack(), GetParam().after);
    // Without this, a missing setting would make the next comparison look for an empty link
    // instead of reporting that there is no link to test.
    ASSERT_FALSE(Expected().empty());
    EXPECT_EQ(null.urls.opened, Names{Expected()});
}

INSTANTIATE_TEST_SUITE_P(
    Links, GatedLinkTest,
    testing::Values(LinkPath{"MoreGames", Link::MoreGames, {"GDPRConsentPopup", "MainMenu"}},
                    // The rate-us pop-up has gone by then: rating closes it, whatever the gate says.
                    LinkPath{"StorePage", Link::StorePage, {"GDPRConsentPopup", "MainMenu"}},
                    LinkPath{"FeedbackMail", Link::FeedbackMail, {"GDPRConsentPopup", "MainMenu", "RateUsPopUp"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, TheQuestionIsASumInWordsAnsweredTwoDigitsAtMost) {
    Click("OnMoreGamesButtonClicked");
    driver->Frames(1);
    GrownUpsGate& gate = *Gate();
    const int first = gate.GetField("first").get<int>(), second = gate.GetField("second").get<int>();
    EXPECT_GE(first, 11);
    EXPECT_LE(first, 19);
    EXPECT_GE(second, 2);
    EXPECT_LE(second, 9);
    EXPECT_EQ(gate.questionLabel->text, GrownUpsGate::Question(first, second));
    EXPECT_EQ(GrownUpsGate::Question(12, 7), "What is twelve plus seven?");
    EXPECT_EQ(gate.answerLabel->text, "_ _");
    for (const char* digit : {"1", "2", "3"}) Click("OnDigitClicked", digit);
    EXPECT_EQ(gate.answerLabel->text, "1 2") << "a third digit is not taken";
    Click("OnEraseClicked");
    Click("OnEraseClicked");
    Click("OnEraseClicked");
    EXPECT_EQ(gate.answerLabel->text, "_ _");
    Click("OnAnswerClicked");  // nothing typed is a wrong answer
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_TRUE(null.urls.opened.empty());
}

// Asked again while open, or while something stands over it, the gate guards only the later
// request.
TEST_F(GateTest, AGateAskedAgainNeverRunsTheEarlierRequest) {
    GrownUpsGate::OpenLink(*world, "first", "https://first.example/");
    driver->Frames(1);
    // The gate is still open with the first request. The right answer below must open the second
    // link alone and close the gate with a single answer.
    GrownUpsGate::OpenLink(*world, "second", "https://second.example/");
    AnswerGate(true);
    EXPECT_EQ(null.urls.opened, Names{"https://second.example/"});
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));

    GrownUpsGate::OpenLink(*world, "third", "https://third.example/");
    nav().PushPanel(GameState::RateUsPopUp);
    driver->Frames(1);
    GrownUpsGate::OpenLink(*world, "fourth", "https://fourth.example/");
    // The rate-us pop-up pushed over the gate is gone and the gate is on the stack once: asking
    // again goes back to the existing entry instead of adding another.
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "GrownUpsGatePopup"}));
    AnswerGate(true);
    // The list carries over from the first half of the test, so neither the first nor the third
    // link was ever opened.
    EXPECT_EQ(null.urls.opened, (Names{"https://second.example/", "https://fourth.example/"}));
}

// A maker with no other games: neither screen offers a button that would do nothing.
class NoMoreGamesTest : public GateTest {
protected:
    velmira_test::TempFolder folder;
    void SetUp() override {
        // Starts from the shipped settings and drops a single key, so every other setting keeps
        // its real value.
        nlohmann::json shipped = nlohmann::json::parse(velmira_test::ReadBytes(settingsFile));
        shipped.erase("moreGamesLink");
        settingsFile = folder.path() / "settings.json";
        velmira_test::WriteBytes(settingsFile, shipped.dump());
        // Must come last: the launch inside it hands settingsFile to the world, so a path changed
        // afterwards would have no effect on this run.
        GateTest::SetUp();
    }
};

TEST_F(NoMoreGamesTest, TheMoreGamesButtonsAreHidden) {
    EXPECT_EQ(null.log.Count(engine::LogLevel::Error), 0u) << null.log.Text();
    EXPECT_TRUE(Unreachable("OnMoreGamesButtonClicked"));
    gm().isRate = true;
    nav().PushPanel(GameState::FinalPanel);
    driver->Frames(1);
    EXPECT_TRUE(Unreachable("OnMoreGamesButtonClicked"));
    // Shows that the final panel is up and takes clicks, so the unreachable button above is really
    // hidden and not merely on a panel that failed to open.
    EXPECT_FALSE(Unreachable("OnHomeButtonClicked"));
}

}  // namespace
}  // namespace menustest
