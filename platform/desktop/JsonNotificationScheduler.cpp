#include "platform/desktop/JsonNotificationScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/SystemClock.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 4u << 20;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes its own copy, so the caller's list keeps its order; the stable sort leaves notifications
// with equal due times in the order they had.
std::vector<engine::Notification> SortedByDue(std::vector<engine::Notification> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const engine::Notification& a, const engine::Notification& b) { return a.due < b.due; });
    return list;
}

}  // namespace

std::string ColorText(const engine::Color& color) {
    const auto channel = [](float value) {
        // NaN is handled first because std::clamp would let it through and lround has no defined
        // result for it. As an example, 0.5 becomes 127.5, rounds to 128 and prints as "80".
        const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        return static_cast<unsigned>(std::lround(clamped * 255.0f));
    };
    // Exactly '#', eight hex digits and the terminating NUL.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    return text;
}

std::optional<engine::Color> ParseColorText(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    // Alpha keeps the value 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and nine give four; the length check above guarantees
    // that both digits of each pair exist.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string JsonNotificationScheduler::Serialize(const std::vector<engine::Notification>& notifications) {
    json list = json::array();
    for (const engine::Notification& n : notifications) {
        list.push_back({{"id", n.id},
                        {"due", engine::TimeText(n.due)},
                        {"title", n.title},
                        {"message", n.message},
                        {"smallIconColor", ColorText(n.smallIconColor)},
                        {"kind", n.kind}});
    }
    // With the replace handler, invalid UTF-8 in a title or message becomes U+FFFD; the default
    // handler would throw from dump.
    return list.dump(2, ' ', false, json::error_handler_t::replace);
}

// All or nothing: one bad entry rejects the whole list, so a caller never receives part of a file.
std::optional<std::vector<engine::Notification>> JsonNotificationScheduler::Parse(std::string_view text) {
    // Exceptions are switched off here, so malformed text yields a discarded value, which is not
    // an array and fails the next check.
    const json list = json::parse(text.begin(), text.end(), nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<engine::Notification> result;
    for (const json& entry : list) {
        // Exactly six members, together with the six lookups below, means that an entry with an
        // unknown key is refused too.
        if (!entry.is_object() || entry.size() != 6) return std::nullopt;
        const auto id = entry.find("id");
        const auto due = entry.find("due");
        const auto title = entry.find("title");
        const auto message = entry.find("message");
        const auto color = entry.find("smallIconColor");
        const auto kind = entry.find("kind");
        if (id == entry.end() || !id->is_number_integer() || due == entry.end() || !due->is_string() ||
            title == entry.end() || !title->is_string() || message == entry.end() || !message->is_string() ||
            color == entry.end() || !color->is_string() || kind == entry.end() || !kind->is_string()) {
            return std::nullopt;
        }
        const std::int64_t idValue = id->get<std::int64_t>();
        // Zero is refused because Schedule reads it as a request for a new id. The range is
        // checked in 64 bits before narrowing to int; an unsigned number too large for int64 turns
        // negative and is refused as well.
        if (idValue <= 0 || idValue > INT32_MAX) return std::nullopt;
        const std::optional<engine::LocalTime> dueTime = engine::ParseTime(due->get<std::string>());
        const std::optional<engine::Color> iconColor = ParseColorText(color->get<std::string>());
        if (!dueTime || !iconColor) return std::nullopt;
        engine::Notification n;
        n.id = static_cast<int>(idValue);
        n.due = *dueTime;
        n.title = title->get<std::string>();
        n.message = message->get<std::string>();
        n.smallIconColor = *iconColor;
        n.kind = kind->get<std::string>();
        result.push_back(std::move(n));
    }
    return result;
}

JsonNotificationScheduler::JsonNotificationScheduler(fs::path folder, engine::Logger* log, const engine::Clock* clock,
                                                     Durability durability)
    : folder_(std::move(folder)), log_(log), durability_(durability) {
    ReadResult read = ReadWholeFile(file(), kMaxFileBytes);
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::Ok) {
        if (std::optional<std::vector<engine::Notification>> list = Parse(read.bytes)) {
            pending_ = std::move(*list);
            return;
        }
        read.error = "not a notification list";
    }
    if (clock == nullptr) {
        ownClock_ = std::make_unique<SystemClock>();
        clock = ownClock_.get();
    }
    std::string error;
    const std::optional<fs::path> aside = MoveAside(file(), engine::FormatTime(clock->Now(), "yyyyMMdd-HHmmss"), error);
    if (!aside) writesRefused_ = true;
    if (log_) {
        log_->Error("Notification file " + file().string() + " is corrupt (" + read.error + "); " +
                    (aside ? "moved it to " + aside->string() : "could not move it aside (" + error + ")") +
                    "; starting with no notifications");
    }
}

// Defined here because the header only forward-declares Clock, and destroying the unique_ptr needs
// the complete type.
JsonNotificationScheduler::~JsonNotificationScheduler() = default;

void JsonNotificationScheduler::Schedule(const engine::Notification& notification) {
    engine::Notification stored = notification;
    // The new id is one above the highest pending one: ids 3 and 7 give 8, and an empty list gives
    // 1. Gaps are not filled, and numbering restarts after CancelAll.
    if (stored.id == 0) {
        int last = 0;
        for (const engine::Notification& n : pending_) last = std::max(last, n.id);
        stored.id = last + 1;
    }
    const auto same = std::find_if(pending_.begin(), pending_.end(),
                                   [&](const engine::Notification& n) { return n.id == stored.id; });
    // A replaced notification keeps its position in the list, and so in the file.
    if (same != pending_.end()) {
        *same = stored;
    } else {
        pending_.push_back(stored);
    }
    if (log_) {
        log_->Log("Notification " + std::to_string(stored.id) + " scheduled for " + engine::TimeText(stored.due) +
                  ": " + stored.title);
    }
    Save();
}

// Leaves a file holding an empty array instead of deleting it; Parse accepts that as a valid empty
// list.
void JsonNotificationScheduler::CancelAll() {
    pending_.clear();
    Save();
}

void JsonNotificationScheduler::Save() {
    if (writesRefused_) {
        if (log_) log_->Error("Not saving notifications over the corrupt file " + file().string());
        return;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const WriteResult result = WriteFileAtomic(file(), Serialize(pending_), nullptr, durability_);
    if (!result.ok && log_) log_->Error("Cannot save notifications: " + result.error);
}

std::string JsonNotificationScheduler::ListText(const fs::path& folder) {
    const fs::path path = folder / kFileName;
    const ReadResult read = ReadWholeFile(path, kMaxFileBytes);
    if (read.status == ReadStatus::Missing)
        return "No notifications scheduled (" + path.string() + " does not exist)\n";
    if (read.status != ReadStatus::Ok) return read.error + "\n";
    const std::optional<std::vector<engine::Notification>> list = Parse(read.bytes);
    if (!list) return path.string() + " is not a valid notification list\n";
    if (list->empty()) return "No notifications scheduled (" + path.string() + ")\n";

    std::string text = std::to_string(list->size()) + (list->size() == 1 ? " notification" : " notifications") +
                       " scheduled (" + path.string() + "):\n";
    for (const engine::Notification& n : SortedByDue(*list)) {
        text += "  #" + std::to_string(n.id) + "  " + engine::TimeText(n.due) + "  [" + n.kind + " " +
                ColorText(n.smallIconColor) + "]  " + n.title + ": " + n.message + "\n";
    }
    return text;
}

}  // namespace platform
