#include "app/core/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "app/core/Signals.h"

namespace app {

bool LineReader::ended() const {
    return (ended_ && buffer_.empty()) || CaughtQuitSignal();
}

std::optional<std::string> LineReader::Next(int timeoutMs) {
    while (!CaughtQuitSignal()) {
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (ended_) {
            if (buffer_.empty()) return std::nullopt;
            return std::exchange(buffer_, {});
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
        char chunk[4096];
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
