#include "app/core/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// A command line that must be turned down, with the words its message must contain.
struct Refusal {
    Args args;
    std::string message;  // a part of the message
};

class OptionsRefuse : public testing::TestWithParam<Refusal> {};

// Runs for each entry of both the FlagAsValue and PlayFlags tables. For {"--seed", "--quiet"} the
// answer must be a string containing "--seed needs a value"; the words around that part are free
// to change.
TEST_P(OptionsRefuse, WithAMessage) {
    const auto parsed = app::ParseOptions(GetParam().args);
    // Leaves the test when the options were accepted, since std::get for a string would then
    // throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "accepted";
    EXPECT_NE(std::get<std::string>(parsed).find(GetParam().message), std::string::npos)
        << std::get<std::string>(parsed);
}

// A flag where a value belongs is a forgotten value: refused, never taken as a file or folder.
INSTANTIATE_TEST_SUITE_P(
    FlagAsValue, OptionsRefuse,
    testing::Values(Refusal{{"--shot", "--headless"}, "--shot needs a value, got the flag '--headless'"},
                    Refusal{{"--data-dir", "--headless", "--drive"}, "given as ./--headless"},
                    Refusal{{"--headless", "--after", "--drive"}, "--after needs a value, got the flag '--drive'"},
                    Refusal{{"--seed", "--quiet"}, "--seed needs a value"},
                    Refusal{{"--clock", "--fps"}, "--clock needs a value"},
                    Refusal{{"--size", "--fullscreen"}, "--size needs a value"},
                    Refusal{{"--tour", "--headless"}, "given as ./--headless"}));

TEST(Options, TheTourNeedsAFolderAndRunsOnItsOwn) {
    const Refusal refused[] = {
        {{"--tour"}, "--tour needs a folder"},
        {{"--tour", ""}, "--tour needs a folder"},
        // Each of its screens plays from fresh saves of its own, never the player's.
        {{"--tour", "t", "--data-dir", "d"}, "--tour runs on its own"},
        {{"--headless", "--drive", "--tour", "t"}, "--tour runs on its own"},
    };
    for (const Refusal& r : refused) {
        const auto parsed = app::ParseOptions(r.args);
        // A fatal check inside the loop: the first command line wrongly accepted ends the whole
        // test, and the argument count tells which kind it was.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << r.args.size() << " arguments accepted";
        EXPECT_NE(std::get<std::string>(parsed).find(r.message), std::string::npos) << std::get<std::string>(parsed);
    }
    // A seed may go with a tour, and a folder name with a space stays one argument. The std::get
    // in the message below runs only when the check fails, which is when the variant does hold a
    // string.
    const auto parsed = app::ParseOptions({"--tour", "my shots", "--seed", "3"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<app::Options>(parsed).tourDir, std::filesystem::path("my shots"));
}

// The ways to play by themselves need what they run on, and exclude one another.
INSTANTIATE_TEST_SUITE_P(PlayFlags, OptionsRefuse,
                         testing::Values(Refusal{{"--monkey", "5"}, "--monkey works with --headless"},
                                         Refusal{{"--headless", "--monkey", "--seed", "3"}, "--monkey needs a value"},
                                         Refusal{{"--headless", "--monkey", "0"}, "above 0"},
                                         Refusal{{"--headless", "--monkey", "nan"}, "above 0"},
                                         Refusal{{"--headless", "--drive", "--autoplay"}, "give one"},
                                         Refusal{{"--headless", "--autoplay", "--monkey", "1"}, "give one"}));

TEST(Options, ValuesThatOnlyLookOddAreStillValues) {
    const auto parsed = app::ParseOptions({"--data-dir", "./--headless", "--shot", "-", "--after", "2"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed)) << std::get<std::string>(parsed);
    const app::Options& o = std::get<app::Options>(parsed);
    // The leading "./" is what lets a folder named like a flag through, and it is kept in the path
    // as given.
    EXPECT_EQ(o.dataDir, std::filesystem::path("./--headless"));
    // A lone dash starts like a flag but counts as a value.
    EXPECT_EQ(o.shotFile, std::filesystem::path("-"));
    // Shows that the folder's name was not also read as the --headless flag.
    EXPECT_FALSE(o.headless);
}

// The README's flag table and the usage come from two places: the same flags, value names and
// order in both, so a flag added to the parser's table without its README row fails here.
TEST(Options, TheReadmeTableListsTheFlagsOfTheUsage) {
    std::vector<std::string> usage;
    std::istringstream usageLines(app::UsageText());
    for (std::string line; std::getline(usageLines, line);)
        if (line.starts_with("  --")) usage.push_back(line.substr(2, line.find("  ", 2) - 2));

    std::vector<std::string> readme;
    std::ifstream file(std::string(VELMIRA_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(file) << "no README.md";
    std::string line;
    while (std::getline(file, line) && line != "## Command-line flags") {
    }
    while (std::getline(file, line) && !line.starts_with("| ")) {
    }
    // The table's rows, below its heading row and its rule.
    while (std::getline(file, line) && line.starts_with("| ")) {
        if (!line.starts_with("| `")) continue;
        std::string flags = line.substr(2, line.find(" |", 2) - 2);
        std::erase(flags, '`');
        readme.push_back(flags);
    }
    EXPECT_EQ(readme, usage);
}

}  // namespace
