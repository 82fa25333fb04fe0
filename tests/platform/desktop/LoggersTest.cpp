#include <gtest/gtest.h>

#include "platform/desktop/StderrLogger.h"
#include "platform/desktop/TeeLogger.h"
#include "platform/null/MemoryLogger.h"

namespace {

TEST(StderrLogger, PrefixesEachLineWithItsLevel) {
    platform::StderrLogger log;
    testing::internal::CaptureStderr();
    log.Log("Creating Menu MainMenu");
    log.Warning("Missing texture \"Dress/99\"");
    log.Error("Cannot save preferences");
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "[log] Creating Menu MainMenu\n[warning] Missing texture \"Dress/99\"\n[error] Cannot save preferences\n");
}

TEST(StderrLogger, QuietKeepsOnlyWarningsAndErrors) {
    platform::StderrLogger log(true);
    testing::internal::CaptureStderr();
    log.Log("Cloth num 3");
    log.Warning("w");
    log.Error("e");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] w\n[error] e\n");
}

TEST(TeeLogger, ForwardsEveryLineToEachSink) {
    platform::MemoryLogger a, b;
    // One sink comes through the constructor and one through Add; both must get the same level and
    // text.
    platform::TeeLogger tee({&a});
    tee.Add(&b);
    tee.Warning("both");
    const std::vector<platform::LogLine> expected = {{engine::LogLevel::Warning, "both"}};
    EXPECT_EQ(a.Lines(), expected);
    EXPECT_EQ(b.Lines(), expected);
}

}  // namespace
