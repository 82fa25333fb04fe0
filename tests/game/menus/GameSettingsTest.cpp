#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/menus/GameSettings.h"
#include "tests/game/GameFixture.h"
#include "tests/platform/TempFolder.h"

namespace gametest {
namespace {

using game::GameSettings;

// Must itself parse, since the variants made by With start from it. It leaves out moreGamesLink,
// so the Good case also proves that this key may be missing.
constexpr const char* kGood = R"({
  "storePageLink": "https://store.example/app?id=",
  "packageIdentifier": "com.example.velmira",
  "feedbackAddress": "maker@example.org"
})";

struct ParseCase {
    const char* name;
    std::string text;
    // Just a fragment of the expected error, so the rest of the wording may change without
    // breaking the case.
    const char* errorMentions;  // null: parses
};

class SettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParseTest, AcceptsTheThreeLinksOrSaysWhatIsWrong) {
    const auto parsed = GameSettings::Parse(GetParam().text);
    if (!GetParam().errorMentions) {
        // The streamed std::get runs only if the assertion fails. Evaluated on success, it would
        // throw, because the variant then holds the values and not the text.
        ASSERT_TRUE(std::holds_alternative<GameSettings::Values>(parsed)) << std::get<std::string>(parsed);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find(GetParam().errorMentions), std::string::npos)
        << std::get<std::string>(parsed);
}

// The value is JSON text, not a bare string: "\"nobody\"" sets a string and "42" a number, which
// lets a case give a key the wrong type. A key that is not there yet is added.
std::string With(const std::string& key, const std::string& valueJson) {
    nlohmann::json json = nlohmann::json::parse(kGood);
    json[key] = nlohmann::json::parse(valueJson);
    return json.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsParseTest,
    ::testing::Values(
        ParseCase{"Good", kGood, nullptr},
        ParseCase{"ExtraKeysAreIgnored", With("comment", "\"for the store\""), nullptr},
        ParseCase{"NotJson", "{\"storePageLink\": ", "not JSON"}, ParseCase{"Empty", "", "not JSON"},
        ParseCase{"AnArray", "[1, 2]", "not a JSON object"},
        ParseCase{"MissingKey", R"({"storePageLink": "https://s/", "packageIdentifier": "a.b"})",
                  "feedbackAddress is missing"},
        ParseCase{"WrongType", With("packageIdentifier", "42"), "packageIdentifier is not a string"},
        ParseCase{"EmptyLink", With("storePageLink", "\"\""), "storePageLink is empty"},
        ParseCase{"BlankInLink", With("storePageLink", "\"https://s/a b\""), "blank"},
        ParseCase{"ControlInLink", With("storePageLink", "\"https://s/\\n\""), "control"},
        ParseCase{"PackageWithSlash", With("packageIdentifier", "\"com.example/x\""), "packageIdentifier"},
        ParseCase{"AddressWithoutAt", With("feedbackAddress", "\"maker.example.org\""), "not an e-mail address"},
        ParseCase{"AddressWithTwoAts", With("feedbackAddress", "\"a@b@c\""), "not an e-mail address"},
        // It would start a query of its own inside the mail link.
        ParseCase{"AddressWithQuery", With("feedbackAddress", "\"a@b.org?cc=x\""), "cannot carry"},
        // The more-games link is optional and may be empty (no button), but never malformed.
        ParseCase{"MoreGamesLink", With("moreGamesLink", "\"https://store.example/dev?id=1\""), nullptr},
        ParseCase{"EmptyMoreGamesLink", With("moreGamesLink", "\"\""), nullptr},
        ParseCase{"MoreGamesLinkNotText", With("moreGamesLink", "true"), "moreGamesLink is not a string"},
        ParseCase{"BlankInMoreGamesLink", With("moreGamesLink", "\"https://s/a b\""), "moreGamesLink"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

class SettingsFileTest : public GameTest {
protected:
    velmira_test::TempFolder folder;

    // The settings path is part of the services handed to a World at construction, so the
    // fixture's World has to be replaced. The new one uses the same null services, which keeps its
    // errors visible in null.log.
    GameSettings& Start(const std::filesystem::path& file) {
        engine::Services s = null.services();
        s.analytics = &analytics;
        s.settingsFile = file;
        world = std::make_unique<engine::World>(s);
        return world->CreateNode("Settings").AddComponent<GameSettings>();
    }
};

TEST_F(SettingsFileTest, AGoodFileGivesTheStorePageAndTheAddress) {
    velmira_test::WriteBytes(folder.path() / "settings.json", kGood);
    GameSettings& settings = Start(folder.path() / "settings.json");
    // The link is the store page followed directly by the package identifier, with nothing put
    // between them, so storePageLink has to end in "id=" itself.
    EXPECT_EQ(settings.rateUsURL(), "https://store.example/app?id=com.example.velmira");
    EXPECT_EQ(settings.feedbackAddress(), "maker@example.org");
    EXPECT_EQ(null.log.Count(engine::LogLevel::Error), 0u) << null.log.Text();
}

TEST_F(SettingsFileTest, AMissingFileIsAnErrorAndLeavesTheLinksEmpty) {
    GameSettings& settings = Start(folder.path() / "settings.json");
    EXPECT_EQ(settings.rateUsURL(), "");
    EXPECT_EQ(settings.feedbackAddress(), "");
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, (folder.path() / "settings.json").string()))
        << null.log.Text();
}

TEST_F(SettingsFileTest, AMalformedFileIsAnErrorNamingTheFaultAndLeavesEveryLinkEmpty) {
    // Only the address is bad here. The store link and package are still good, yet rateUsURL must
    // stay empty, because a file is taken whole or not at all.
    velmira_test::WriteBytes(folder.path() / "settings.json", With("feedbackAddress", "\"nobody\""));
    GameSettings& settings = Start(folder.path() / "settings.json");
    EXPECT_EQ(settings.rateUsURL(), "");
    EXPECT_EQ(settings.feedbackAddress(), "");
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, "\"nobody\" is not an e-mail address")) << null.log.Text();
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileIsAnError) {
    // The path exists but cannot be read as a file, so a check for existence alone would let it
    // through. Exactly one error is expected.
    std::filesystem::create_directories(folder.path() / "settings.json");
    GameSettings& settings = Start(folder.path() / "settings.json");
    EXPECT_EQ(settings.rateUsURL(), "");
    EXPECT_EQ(null.log.Count(engine::LogLevel::Error), 1u) << null.log.Text();
}

TEST_F(SettingsFileTest, TheShippedFileIsGood) {
    // Reads the real asset folder, whose path comes from the build. It asks for a file without
    // errors and non-empty links, not for particular values, so the links can change freely.
    GameSettings& settings = Start(std::filesystem::path(VELMIRA_ASSET_DIR) / "settings.json");
    EXPECT_EQ(null.log.Count(engine::LogLevel::Error), 0u) << null.log.Text();
    EXPECT_FALSE(settings.rateUsURL().empty());
    EXPECT_FALSE(settings.feedbackAddress().empty());
}

}  // namespace
}  // namespace gametest
