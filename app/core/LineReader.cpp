#include "app/core/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/core/Signals.h"

namespace app {

bool LineReader::ended() const {
    return (ended_ && start_ == buffer_.size() && !skipping_) || CaughtQuitSignal();
}

std::string LineReader::TooLongError() {
    return "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes; it was not read";
}

LineReader::Line LineReader::Take(std::size_t end, std::size_t skip) {
    Line line;
    line.tooLong = skipping_ || end - start_ > kMaxLineBytes;
    if (!line.tooLong) line.text.assign(buffer_, start_, end - start_);
    skipping_ = false;
    start_ = end + skip;
    scanned_ = start_;
    // Whatever was read stays until half the buffer has been handed out: no copy per line.
    if (start_ >= buffer_.size()) {
        buffer_.clear();
        start_ = scanned_ = 0;
    } else if (start_ > buffer_.size() / 2) {
        buffer_.erase(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    return line;
}

std::optional<LineReader::Line> LineReader::Next(int timeoutMs) {
    while (!CaughtQuitSignal()) {
        // Only the bytes not yet looked at are searched.
        if (const void* feed = std::memchr(buffer_.data() + scanned_, '\n', buffer_.size() - scanned_)) {
            return Take(static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data()), 1);
        }
        scanned_ = buffer_.size();
        if (scanned_ - start_ > kMaxLineBytes) {
            // Too long to be a command: drop what came, and what comes up to its line feed.
            skipping_ = true;
            buffer_.clear();
            start_ = scanned_ = 0;
        }
        if (ended_) {
            if (start_ == buffer_.size() && !skipping_) return std::nullopt;
            return Take(buffer_.size(), 0);
        }
        const int wake = QuitSignalWakeFd();
        pollfd watched[2] = {{fd_, POLLIN, 0}, {wake, POLLIN, 0}};
        const int ready = ::poll(watched, wake >= 0 ? 2 : 1, timeoutMs);
        if (ready < 0) {
            if (errno != EINTR) ended_ = true;
            continue;
        }
        if (ready == 0) return std::nullopt;  // nothing in time
        if (watched[0].revents & POLLNVAL) {
            ended_ = true;
            continue;
        }
        if (watched[0].revents == 0) continue;  // the wake descriptor: the loop sees the signal
        char chunk[1 << 16];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            ended_ = true;
        }
    }
    return std::nullopt;
}

}  // namespace app
