/*
 * Feeds app::LineReader through a real pipe and compares the lines it gives up to the end of the
 * input.
 */
#include "app/core/LineReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Everything a reader gives for `input` written to a pipe in one go and then closed.
std::vector<std::string> ReadAll(const std::string& input) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    // Nobody reads yet, so the whole input must fit in the pipe's buffer or this write would
    // block; the longest one here is 30005 bytes.
    EXPECT_EQ(::write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(ends[1]);
    app::LineReader reader(ends[0]);
    std::vector<std::string> lines;
    while (std::optional<std::string> line = reader.Next()) lines.push_back(*line);
    ::close(ends[0]);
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

}  // namespace
