// The three stitching patterns: their art draws the lane where the scene puts the side contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "scene/sewing/StitchPatterns.h"

namespace scenetest {
namespace {

using engine::Vec2;

// The points of every polyline in an SVG file, in its canvas pixels.
std::vector<std::vector<Vec2>> Polylines(const std::string& file) {
    // A file that cannot be opened gives empty text and so no lines, which the caller's count of
    // two then reports.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    std::vector<std::vector<Vec2>> lines;
    // The points attribute must directly follow the tag name. Each point is a pair such as
    // 12.5,-3, read as x 12.5 and y -3; exponents are not understood.
    const std::regex polyline(R"(<polyline points="([^"]*)\")"), point(R"((-?[\d.]+),(-?[\d.]+))");
    for (std::sregex_iterator p(svg.begin(), svg.end(), polyline), end; p != end; ++p) {
        const std::string points = (*p)[1];
        std::vector<Vec2>& line = lines.emplace_back();
        for (std::sregex_iterator q(points.begin(), points.end(), point); q != end; ++q)
            line.push_back({std::stof((*q)[1]), std::stof((*q)[2])});
    }
    return lines;
}

// A pattern by its index, in its own form or its gentle one.
class StitchPatternArt : public testing::TestWithParam<std::tuple<int, bool>> {
protected:
    static const scene::StitchPattern& Pattern() {
        const auto [index, gentle] = GetParam();
        return (gentle ? scene::GentleStitchPatterns() : scene::StitchPatterns())[static_cast<std::size_t>(index)];
    }
};

TEST_P(StitchPatternArt, DrawsTheCentreLineOfItsSideContactsInsideTheCloth) {
    const scene::StitchPattern& p = Pattern();
    EXPECT_GE(p.halfWidth * 2, 120) << "a corridor for small hands";
    for (const std::string_view art : {p.lane, p.stitches}) {
        const auto lines = Polylines(std::string(VELMIRA_ASSET_DIR) + "/" + std::string(art) + ".svg");
        ASSERT_EQ(lines.size(), 2u) << art;
        for (const auto& line : lines) {
            ASSERT_EQ(line.size(), p.centre.size()) << art;
            for (std::size_t i = 0; i < line.size(); ++i) {
                EXPECT_NEAR(line[i].x - scene::kArtHalfWidth, p.centre[i].x, 0.06f) << art << " point " << i;
                EXPECT_NEAR(line[i].y + p.artTop, p.centre[i].y, 0.06f) << art << " point " << i;
            }
        }
    }
    for (const Vec2 c : p.centre) {
        EXPECT_LE(std::abs(c.x) + p.halfWidth, 220) << "inside x 80..520 of a cloth length, at y " << c.y;
        EXPECT_GE(c.y - p.halfWidth, p.artTop);
        EXPECT_LE(c.y + p.halfWidth, p.artTop + p.artHeight);
    }
}

// Left alone the cloth sews straight down from the start (x 0); every lane strays further than
// that from its middle somewhere, past where the needle's tip meets a side post.
TEST_P(StitchPatternArt, LeavesTheLineOfAClothLeftAlone) {
    const scene::StitchPattern& p = Pattern();
    float widest = 0;
    for (const Vec2 c : p.centre) widest = std::max(widest, std::abs(c.x));
    EXPECT_GT(widest, p.halfWidth - 8);
}

INSTANTIATE_TEST_SUITE_P(Patterns, StitchPatternArt, testing::Combine(testing::Values(0, 1, 2), testing::Bool()));

}  // namespace
}  // namespace scenetest
