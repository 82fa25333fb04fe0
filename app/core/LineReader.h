#pragma once
// Lines of a file descriptor (the driver's standard input), one at a time. A wait for input also
// watches for a quit signal, so a signal ends it at once rather than after the next line. Each
// byte is looked at once, however long the line, and a line longer than kMaxLineBytes is not kept:
// it reads as a Line marked tooLong, without its text, and the reader goes on after it.
#include <cstddef>
#include <optional>
#include <string>

namespace app {

class LineReader {
public:
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

    struct Line {
        std::string text;  // without its line feed; empty when tooLong
        bool tooLong = false;
    };

    explicit LineReader(int fd) : fd_(fd) {}

    // The next line; none at the end of input, on a read error, or once a quit signal has been
    // caught. A last line without a line feed still counts.
    std::optional<Line> Next() { return Next(-1); }
    // As Next, but waits at most `timeoutMs` for input (0: not at all): none also when no whole
    // line came in time, which ended() tells apart.
    std::optional<Line> Next(int timeoutMs);
    // The input has ended (or a quit signal came): Next gives no more lines.
    bool ended() const;

    // The driver's answer text for a line that was too long.
    static std::string TooLongError();

private:
    // The line that ends at buffer_[end] (the line feed, or the buffer's end), taken out.
    Line Take(std::size_t end, std::size_t skip);

    int fd_;
    std::string buffer_;
    std::size_t start_ = 0;    // where the unread part of buffer_ begins
    std::size_t scanned_ = 0;  // buffer_[start_, scanned_) holds no line feed
    bool skipping_ = false;    // dropping the rest of a line that was too long
    bool ended_ = false;
};

}  // namespace app
