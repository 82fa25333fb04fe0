#include "engine/services/Resources.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    std::string path;
    bool safe;
};

class ResourcePath : public testing::TestWithParam<PathCase> {};

TEST_P(ResourcePath, IsCheckedSegmentBySegment) {
    EXPECT_EQ(engine::IsSafeResourcePath(GetParam().path), GetParam().safe) << '"' << GetParam().path << '"';
}

INSTANTIATE_TEST_SUITE_P(Paths, ResourcePath,
                         testing::Values(PathCase{"Dress/3", true}, PathCase{"Sounds/ButtonClick", true},
                                         PathCase{"Congratz/Dresses/8", true}, PathCase{"a", true},
                                         PathCase{"Velmira 2024-03-05_14-07-09", true}, PathCase{"..a/b..", true},
                                         PathCase{".hidden/x.y", true}, PathCase{"ünïcode/ファイル", true},
                                         PathCase{"", false}, PathCase{"/etc/passwd", false}, PathCase{"/", false},
                                         PathCase{"Dress/", false}, PathCase{"Dress//3", false},
                                         PathCase{"./Dress", false}, PathCase{"Dress/./3", false}, PathCase{".", false},
                                         PathCase{"..", false}, PathCase{"../assets", false},
                                         PathCase{"Dress/../../secret", false}, PathCase{"Dress/..", false},
                                         PathCase{"Dress\\3", false}, PathCase{"..\\..\\x", false},
                                         PathCase{"Dress\n3", false}, PathCase{std::string("Dress\0/3", 8), false},
                                         PathCase{"Dress\x7f", false}, PathCase{"\tDress", false}));

}  // namespace
