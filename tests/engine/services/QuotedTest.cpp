#include <gtest/gtest.h>

#include <string>

#include "engine/services/Log.h"

namespace {

using engine::kQuotedBytes;
using engine::Quoted;

TEST(Quoted, KeepsAShortValueWholeAndCutsALongOneToAPrefixWithItsSize) {
    EXPECT_EQ(Quoted(""), "\"\"");
    EXPECT_EQ(Quoted("05.03.2024 14:07:09"), "\"05.03.2024 14:07:09\"");
    const std::string atLimit(kQuotedBytes, 'a');
    EXPECT_EQ(Quoted(atLimit), "\"" + atLimit + "\"");
    const std::string junk(5 << 20, 'x');
    EXPECT_EQ(Quoted(junk), "\"" + std::string(kQuotedBytes, 'x') + "...\" (5242880 bytes)");
    // A cut never splits a character: "é" is two bytes, and the 64th byte would be its first.
    const std::string accented = std::string(kQuotedBytes - 1, 'a') + "\xc3\xa9" + "zz";
    EXPECT_EQ(Quoted(accented), "\"" + std::string(kQuotedBytes - 1, 'a') + "...\" (67 bytes)");
}

}  // namespace
