#include "app/core/LineReader.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using app::LineReader;

constexpr const char* kTooLong = "<too long>";

// Everything a reader gives for `input`, read from a file that holds it (a pipe could not hold a
// long input before the reader starts); a line that was too long reads as kTooLong.
std::vector<std::string> ReadAll(const std::string& input) {
    const int fd = ::memfd_create("input", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::lseek(fd, 0, SEEK_SET);
    LineReader reader(fd);
    std::vector<std::string> lines;
    while (std::optional<LineReader::Line> line = reader.Next()) {
        EXPECT_TRUE(!line->tooLong || line->text.empty()) << "a line too long keeps no text";
        lines.push_back(line->tooLong ? kTooLong : line->text);
    }
    EXPECT_TRUE(reader.ended());
    ::close(fd);
    return lines;
}

TEST(LineReader, GivesEachLineAndALastOneWithoutALineFeed) {
    // The line feed alone ends a line, so the carriage return stays in "stack\r", and a blank line
    // comes back as an empty string rather than as the end.
    EXPECT_EQ(ReadAll("wait 1\n\nstack\r\nquit"), (std::vector<std::string>{"wait 1", "", "stack\r", "quit"}));
    EXPECT_EQ(ReadAll(""), std::vector<std::string>{});
    const std::string longLine(30000, 'x');
    EXPECT_EQ(ReadAll(longLine + "\nlog\n"), (std::vector<std::string>{longLine, "log"}));
}

// A line up to the limit is read whole; one byte more and it is dropped, whether its line feed
// came in the same read or much later, and the reader goes on with the next line.
TEST(LineReader, DropsALineOverTheLimitAndReadsOnAfterIt) {
    const std::string atLimit(LineReader::kMaxLineBytes, 'x');
    const std::string over = atLimit + "y";
    const std::string farOver(5 * LineReader::kMaxLineBytes + 123, 'z');
    EXPECT_EQ(ReadAll(atLimit + "\nlog\n"), (std::vector<std::string>{atLimit, "log"}));
    EXPECT_EQ(ReadAll("stack\n" + over + "\nlog\n"), (std::vector<std::string>{"stack", kTooLong, "log"}));
    EXPECT_EQ(ReadAll(farOver + "\n" + over + "\nquit\n"), (std::vector<std::string>{kTooLong, kTooLong, "quit"}));
    EXPECT_EQ(ReadAll("stack\n" + farOver), (std::vector<std::string>{"stack", kTooLong}));
    // Many short lines in one read come out one by one, in order.
    std::string many;
    std::vector<std::string> expected;
    for (int i = 0; i < 20000; ++i) {
        many += "frames " + std::to_string(i) + "\n";
        expected.push_back("frames " + std::to_string(i));
    }
    EXPECT_EQ(ReadAll(many), expected);
}

}  // namespace
