#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "game/menus/RateScript.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

using game::RateScript;

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

class MyEscapeURLTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(MyEscapeURLTest, EscapesByteByByte) {
    EXPECT_EQ(RateScript::MyEscapeURL(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MyEscapeURLTest,
    ::testing::Values(EscapeCase{"Empty", "", ""},
                      EscapeCase{"PlainLettersDigitsAndSafeMarks", "Abc-123_x.y~z*()", "Abc-123_x.y~z*()"},
                      EscapeCase{"Subject", "Deficiencies in Velmira", "Deficiencies%20in%20Velmira"},
                      EscapeCase{"SpacesAtBothEndsAndDoubled", " a  b ", "%20a%20%20b%20"},
                      // A plus of the text is escaped before the blanks' plus signs become %20.
                      EscapeCase{"PlusOfTheText", "1+1 = 2", "1%2b1%20%3d%202"},
                      EscapeCase{"ExclamationMark", "Hello!", "Hello%21"},
                      EscapeCase{"LineFeedAndTab", "a\nb\tc\r", "a%0ab%09c%0d"},
                      EscapeCase{"NulAndDelete", std::string("\0\x7f", 2), "%00%7f"},
                      EscapeCase{"AllTwentyFiveReservedBytes", "@&;:<>=?\"'/\\!#%+$,{}|^[]`",
                                 "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
                      EscapeCase{"Utf8BytesInLowerCaseHex", "caf\xc3\xa9 \xe2\x9c\x82", "caf%c3%a9%20%e2%9c%82"},
                      EscapeCase{"AnEscapedTextIsEscapedAgain", "%20", "%2520"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(FeedbackMailLinkTest, SubjectAndBodyCarryNoPlusAndTheBodyEndsInALineFeed) {
    // Subject and body are escaped but the address goes in as it is, with its @ intact.
    const std::string link = RateScript::FeedbackMailLink("maker@example.org");
    EXPECT_EQ(link,
              "mailto:maker@example.org?subject=Deficiencies%20in%20Velmira&body=Hello%21%20Following%20is%20what"
              "%20you%20think%20can%20improve%20the%20game%20Velmira%0a");
    // In a mailto link a plus stands for itself and not for a blank, so one left over would show
    // up in the mail's text.
    EXPECT_EQ(link.find('+'), std::string::npos);
    // Without an address there is no link at all, not a mailto with an empty recipient.
    EXPECT_EQ(RateScript::FeedbackMailLink(""), "");
}

// A rate-us pop-up built by hand: three stars under a root, with the two looks.
class StarTest : public GameTest {
protected:
    // Both the script and the widgets belong to nodes of the World; these are plain pointers,
    // valid as long as it lives.
    RateScript* rate = nullptr;
    std::vector<engine::TextureWidget*> widgets;

    void SetUp() override {
        engine::Node& root = world->CreateNode("Rate");
        rate = &root.AddComponent<RateScript>();
        rate->emptyStar = null.resources.LoadTexture("Empty");
        rate->fullStar = null.resources.LoadTexture("Full");
        engine::Node& stars = root.AddChild("Stars");
        for (const char* name : {"1", "2", "3"})
            widgets.push_back(&stars.AddChild(name).AddComponent<engine::TextureWidget>());
        rate->starsRoot = &stars;
        Frames(1);  // collects the stars
    }
    std::string Looks() const {
        std::string looks;
        for (const engine::TextureWidget* w : widgets)
            looks += !w->texture() ? '-' : w->texture()->path == "Full" ? '*' : 'o';
        return looks;
    }
    void Tap(const char* name) {
        engine::Node& star = world->CreateNode(name);
        rate->btnStarClicked(&star);
    }
};

TEST_F(StarTest, TappingALowerStarAfterAHigherOneEmptiesTheStarsAbove) {
    // Goes through the call by method name with a text argument, while Tap calls the handler
    // directly.
    rate->CallMethod("btnStarClicked", "3");
    EXPECT_EQ(Looks(), "***");
    rate->CallMethod("btnStarClicked", "2");
    EXPECT_EQ(Looks(), "**o");
    rate->CallMethod("btnStarClicked", "1");
    EXPECT_EQ(Looks(), "*oo");
}

TEST_F(StarTest, AStarNotNamedByItsNumberChangesNothingAndIsLogged) {
    rate->CallMethod("btnStarClicked", "2");
    Tap("star");
    // A leading digit is not enough: the whole name must be a number, so "2a" counts as an error
    // and does not act as 2.
    Tap("2a");
    Tap("");
    EXPECT_EQ(Looks(), "**o");
    EXPECT_EQ(null.log.Count(engine::LogLevel::Error), 3u) << null.log.Text();
}

TEST_F(StarTest, ANumberBeyondTheStarsFillsThemAllAndIsLogged) {
    // 9 is still a number, so unlike "2a" it takes effect, filling the three stars there are,
    // besides being logged.
    Tap("9");
    EXPECT_EQ(Looks(), "***");
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, "beyond the 3 stars")) << null.log.Text();
}

TEST_F(StarTest, ZeroEmptiesEveryStar) {
    Tap("3");
    // Zero is a valid count and clears the three stars filled just before.
    Tap("0");
    EXPECT_EQ(Looks(), "ooo");
}

}  // namespace
}  // namespace gametest
