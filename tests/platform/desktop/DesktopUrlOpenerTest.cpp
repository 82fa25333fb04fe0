/*
 * Runs DesktopUrlOpener against real child processes and checks what reaches the handler program.
 * The fixture writes a small shell script to act as the handler, and the script stores its
 * arguments in a record file. Handlers run beside the test, so a test calls Open first and then
 * polls for that record. The other tests cover links that are refused, a handler that does not
 * exist, and finished children being collected by later calls to Open.
 */
#include "platform/desktop/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using platform::DesktopUrlOpener;
using platform::MemoryLogger;
using velmira_test::ReadBytes;
using velmira_test::TempFolder;
using velmira_test::WriteScript;

class UrlOpener : public testing::Test {
protected:
    UrlOpener() {
        // Records its arguments NUL-separated, then moves the record into place in one step.
        WriteScript(handler(), "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record().string() + ".tmp'\nmv '" +
                                   record().string() + ".tmp' '" + record().string() + "'\n");
    }
    std::filesystem::path handler() const { return folder.path() / "open-handler"; }
    std::filesystem::path record() const { return folder.path() / "argv"; }

    // The handler's arguments once it has run; empty after a few seconds without it.
    std::vector<std::string> RecordedArguments() const {
        // At most 500 waits of 10 ms, about 5 seconds. Existence is enough to wait for, because
        // the script renames a complete record to this name.
        for (int i = 0; i < 500 && !std::filesystem::exists(record()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> args;
        const std::string bytes = ReadBytes(record());
        std::size_t start = 0;
        // Each argument is closed by a NUL, so an argument that is itself empty still yields an
        // entry.
        for (std::size_t end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
            args.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }

    TempFolder folder;
    MemoryLogger log;
};

TEST_F(UrlOpener, HandsTheLinkOverVerbatimAsOneArgument) {
    const std::string marker = (folder.path() / "injected").string();
    // A shell that parsed this text would split it at the spaces or run one of the `touch`
    // commands, and the marker file would appear.
    const std::string url = "https://example.com/a b;touch " + marker + " $(touch " + marker + ") `touch " + marker +
                            "` 'q' \"dq\" | & > *?x=1&y=2#frag";
    DesktopUrlOpener opener(&log, handler().string());
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Opening URL " + url)) << log.Text();
}

TEST_F(UrlOpener, EmptyOrOptionLikeLinksRunNothing) {
    DesktopUrlOpener opener(&log, handler().string());
    EXPECT_FALSE(opener.Open(""));
    EXPECT_FALSE(opener.Open("--help"));
    EXPECT_FALSE(opener.Open("https://example.com/\nsecond line"));
    // Refusal has to come before a child is started, not after the handler fails.
    EXPECT_EQ(opener.runningHandlers(), 0u);
    EXPECT_FALSE(log.Contains("Opening URL")) << log.Text();
}

TEST_F(UrlOpener, AMissingHandlerIsAnError) {
    DesktopUrlOpener opener(&log, (folder.path() / "no-such-program").string());
    EXPECT_FALSE(opener.Open("https://example.com/"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "https://example.com/")) << log.Text();
}

TEST_F(UrlOpener, FinishedHandlersAreReaped) {
    DesktopUrlOpener opener(&log, "true");
    ASSERT_TRUE(opener.Open("https://example.com/1"));
    ASSERT_TRUE(opener.Open("https://example.com/2"));
    // `true` exits at once; every later call reaps what has finished.
    for (int i = 0; i < 300 && opener.runningHandlers() > 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Each round also starts a new `true`, so one child may still be running at the end; hence
        // the bound of 1 and not 0.
        ASSERT_TRUE(opener.Open("https://example.com/again"));
    }
    EXPECT_LE(opener.runningHandlers(), 1u);
}

}  // namespace
