#pragma once
// Lines of a file descriptor (the driver's standard input), one at a time. A wait for input also
// watches for a quit signal, so a signal ends it at once rather than after the next line.
#include <optional>
#include <string>

namespace app {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next line without its line feed; none at the end of input, on a read error, or once a
    // quit signal has been caught. A last line without a line feed still counts.
    std::optional<std::string> Next() { return Next(-1); }
    // As Next, but waits at most `timeoutMs` for input (0: not at all): none also when no whole
    // line came in time, which ended() tells apart.
    std::optional<std::string> Next(int timeoutMs);
    // The input has ended (or a quit signal came): Next gives no more lines.
    bool ended() const;

private:
    int fd_;
    std::string buffer_;
    bool ended_ = false;
};

}  // namespace app
