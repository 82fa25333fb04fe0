// The language comes from --lang, else from the desktop's locale as gettext reads it, and any
// other is English; the game switches to it with no generated locale and no root rights, and a
// missing or broken catalogue leaves it in English with a warning.
#include "platform/desktop/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/services/Translate.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCatalogues = fs::path(VELMIRA_BINARY_DIR) / "locale";

struct ChoiceCase {
    const char* name;
    std::optional<std::string> lang;  // --lang
    std::map<std::string, std::string> env;
    const char* code;  // chosen
    bool warns = false;
};

class ChooseLanguageTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseLanguageTest, FollowsTheFlagThenTheLocale) {
    const ChoiceCase& c = GetParam();
    const platform::LanguageChoice choice = platform::ChooseLanguage(c.lang, [&](const char* name) -> const char* {
        const auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    });
    ASSERT_NE(choice.language, nullptr);
    EXPECT_EQ(choice.language->code, c.code) << choice.reason;
    EXPECT_EQ(!choice.warning.empty(), c.warns) << choice.warning;
    EXPECT_FALSE(choice.reason.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChooseLanguageTest,
    testing::Values(
        ChoiceCase{"FlagOverTheLocale", "de", {{"LANG", "fr_FR.UTF-8"}}, "de"},
        ChoiceCase{"FlagWithTerritoryAndDash", "pt-br", {}, "pt_BR"}, ChoiceCase{"FlagInCapitals", "IT", {}, "it"},
        ChoiceCase{"UnknownFlagIsEnglishWithAWarning", "xx", {{"LANG", "de_DE.UTF-8"}}, "en", true},
        ChoiceCase{"Lang", std::nullopt, {{"LANG", "de_DE.UTF-8"}}, "de"},
        ChoiceCase{"TerritoryOfALanguage", std::nullopt, {{"LANG", "es_MX.UTF-8"}}, "es"},
        ChoiceCase{"LocaleWithAModifier", std::nullopt, {{"LANG", "fr_BE.UTF-8@euro"}}, "fr"},
        ChoiceCase{"BrazilianPortuguese", std::nullopt, {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        // Only Brazil's Portuguese has a catalogue; gettext would not take it for another.
        ChoiceCase{"PortugalIsEnglish", std::nullopt, {{"LANG", "pt_PT.UTF-8"}}, "en"},
        ChoiceCase{"OtherLanguageIsEnglish", std::nullopt, {{"LANG", "ja_JP.UTF-8"}}, "en"},
        ChoiceCase{"LcAllOverLcMessagesOverLang",
                   std::nullopt,
                   {{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
                   "it"},
        ChoiceCase{"LcMessagesOverLang", std::nullopt, {{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
        ChoiceCase{
            "LanguageListOverTheLocale", std::nullopt, {{"LANGUAGE", "ja:fr_CA:de"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        ChoiceCase{"LanguageListWithNoneOfOursIsEnglish",
                   std::nullopt,
                   {{"LANGUAGE", "ja:nl"}, {"LANG", "de_DE.UTF-8"}},
                   "en"},
        // As gettext does: under the C locale the list is not read.
        ChoiceCase{"LanguageIgnoredUnderC", std::nullopt, {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "en"},
        ChoiceCase{"LanguageIgnoredWithoutALocale", std::nullopt, {{"LANGUAGE", "de"}}, "en"},
        ChoiceCase{"LanguageReadUnderCUtf8", std::nullopt, {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "de"},
        ChoiceCase{"Nothing", std::nullopt, {}, "en"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

class UseLanguageTest : public testing::Test {
protected:
    void TearDown() override { platform::UseLanguage(platform::English(), kCatalogues, log); }
    static const platform::Language& Named(std::string_view code) {
        const auto all = platform::Languages();
        return *std::find_if(all.begin(), all.end(), [&](const platform::Language& l) { return l.code == code; });
    }
    platform::MemoryLogger log;
};

// No generated locale is needed: the machine running this may have only C and C.UTF-8.
TEST_F(UseLanguageTest, SwitchesEveryTextAtOnceAndBack) {
    ASSERT_TRUE(platform::UseLanguage(Named("de"), kCatalogues, log)) << log.Text();
    EXPECT_EQ(engine::Tr("I agree"), "Ich stimme zu");
    EXPECT_EQ(engine::Tr("A text of no catalogue"), "A text of no catalogue");
    EXPECT_EQ(engine::Tr(""), "") << "gettext's key of the catalogue's header";
    ASSERT_TRUE(platform::UseLanguage(Named("fr"), kCatalogues, log)) << log.Text();
    EXPECT_EQ(engine::Tr("I agree"), "J’accepte");
    EXPECT_EQ(engine::TrN("one gift", "{n} gifts", 2), "{n} gifts") << "a text of no catalogue, in the plural";
    ASSERT_TRUE(platform::UseLanguage(platform::English(), kCatalogues, log)) << log.Text();
    EXPECT_EQ(engine::Tr("I agree"), "I agree");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << log.Text();
}

TEST_F(UseLanguageTest, AMissingOrBrokenCatalogueIsEnglishWithAWarning) {
    velmira_test::TempFolder folder;
    ASSERT_TRUE(platform::UseLanguage(Named("de"), kCatalogues, log));
    EXPECT_FALSE(platform::UseLanguage(Named("it"), folder.path(), log));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Italiano catalogue")) << log.Text();
    EXPECT_EQ(engine::Tr("I agree"), "I agree");

    velmira_test::WriteBytes(platform::CatalogueFile(folder.path(), Named("es")), "not a catalogue");
    EXPECT_FALSE(platform::UseLanguage(Named("es"), folder.path(), log));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be read; playing in English")) << log.Text();
    EXPECT_EQ(engine::Tr("I agree"), "I agree");
}

// Each catalogue of po/ is a language the game offers, and each language but English has one.
TEST(LanguagesTest, AreTheCataloguesOfPo) {
    std::set<std::string> catalogues, offered;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMIRA_SOURCE_DIR) / "po"))
        if (entry.path().extension() == ".po") catalogues.insert(entry.path().stem().string());
    for (const platform::Language& language : platform::Languages())
        if (language.code != platform::English().code) offered.insert(std::string(language.code));
    EXPECT_EQ(catalogues, offered);
}

}  // namespace
