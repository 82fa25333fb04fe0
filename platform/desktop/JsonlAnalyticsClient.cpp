#include "platform/desktop/JsonlAnalyticsClient.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "platform/desktop/SystemClock.h"

namespace platform {
namespace {

// Closes on scope exit.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Appends text and a line feed as one whole line, or nothing: a write cut short (a full disk) is
// cut back off. A line left unfinished by a crash is ended first, so the new one starts on its own
// line. Non-blocking open and a type check keep a FIFO or device in the file's place from
// hanging the game. The lock keeps a second game on the same folder out of the cut.
bool AppendLine(const std::filesystem::path& file, std::string text, std::string& error) {
    const auto fail = [&error](const char* what) {
        error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    const FileDescriptor out{::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644)};
    if (out.fd < 0) return fail("cannot open");
    struct stat info {};
    if (::fstat(out.fd, &info) != 0) return fail("cannot inspect");
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    // Best effort: a file system without locks still gets its reports.
    while (::flock(out.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const off_t start = ::lseek(out.fd, 0, SEEK_END);
    if (start < 0) return fail("cannot seek");
    char last = '\n';
    if (start > 0 && ::pread(out.fd, &last, 1, start - 1) != 1) return fail("cannot read");
    text += '\n';
    if (last != '\n') text.insert(text.begin(), '\n');

    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(out.fd, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            const int writeError = n < 0 ? errno : ENOSPC;
            // Part of a line would glue the next report to it: take it back.
            if (written > 0 && ::ftruncate(out.fd, start) != 0) {
                errno = writeError;
                return fail("cannot write, and the part written could not be removed");
            }
            errno = writeError;
            return fail("cannot write");
        }
    }
    return true;
}

}  // namespace

JsonlAnalyticsClient::JsonlAnalyticsClient(std::filesystem::path folder, engine::Logger* log,
                                           const engine::Clock* clock)
    : folder_(std::move(folder)),
      log_(log),
      ownClock_(clock ? nullptr : std::make_unique<SystemClock>()),
      clock_(clock ? clock : ownClock_.get()) {}

JsonlAnalyticsClient::~JsonlAnalyticsClient() = default;

void JsonlAnalyticsClient::StartSession() {
    Append("session start", nlohmann::ordered_json::object());
}

void JsonlAnalyticsClient::StopSession() {
    Append("session stop", nlohmann::ordered_json::object());
}

void JsonlAnalyticsClient::LogScreenView(std::string_view screenName) {
    Append("screen view", {{"screenName", std::string(screenName)}});
}

void JsonlAnalyticsClient::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                                    std::int64_t value) {
    Append("event", {{"category", std::string(category)},
                     {"action", std::string(action)},
                     {"label", std::string(label)},
                     {"value", value}});
}

bool JsonlAnalyticsClient::Append(std::string_view kind, nlohmann::ordered_json fields) {
    if (!enabled_) {
        if (log_)
            log_->Log("Analytics is off; dropped " + std::string(kind) +
                      (fields.empty() ? std::string() : " " + fields.dump()));
        return false;
    }
    nlohmann::ordered_json line = {{"time", engine::TimeText(clock_->Now())}, {"kind", std::string(kind)}};
    line.update(fields);

    std::error_code ec;
    if (!folder_.empty()) std::filesystem::create_directories(folder_, ec);
    std::string error;
    if (!AppendLine(file(), line.dump(), error)) {
        if (log_) log_->Error("Analytics: could not append to " + file().string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace platform
