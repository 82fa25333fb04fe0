#pragma once
// Local notifications on the desktop, where nothing pops up: they are kept in memory and in
// "notifications.json" in the data folder (written atomically on every change), so that
// `velmira --notifications` can list what the game scheduled. A notification with id 0 gets the
// next free id; scheduling a known id replaces that notification.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Platform.h"
#include "platform/desktop/AtomicFile.h"

namespace engine {
class Clock;
class Logger;
}  // namespace engine

namespace platform {

class JsonNotificationScheduler final : public engine::NotificationScheduler {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Loads the folder's file; a corrupt one is moved aside (named with clock's time, the system
    // clock when null), logged, and the list starts empty. log must outlive this object.
    JsonNotificationScheduler(std::filesystem::path folder, engine::Logger* log, const engine::Clock* clock = nullptr,
                              Durability durability = Durability::Synced);
    ~JsonNotificationScheduler() override;

    void Schedule(const engine::Notification& notification) override;
    void CancelAll() override;
    std::vector<engine::Notification> Pending() const override { return pending_; }

    std::filesystem::path file() const { return folder_ / kFileName; }

    // A readable listing of the folder's notification file, earliest first, for people.
    static std::string ListText(const std::filesystem::path& folder);

    // The file's JSON text for a list, and its strict inverse (none for anything else).
    static std::string Serialize(const std::vector<engine::Notification>& notifications);
    static std::optional<std::vector<engine::Notification>> Parse(std::string_view text);

private:
    void Save();

    std::filesystem::path folder_;
    engine::Logger* log_;
    std::unique_ptr<engine::Clock> ownClock_;
    std::vector<engine::Notification> pending_;
    Durability durability_;
    bool writesRefused_ = false;  // the file on disk is corrupt and could not be moved aside
};

// "#rrggbbaa" in lower case, each channel clamped to 0..1 and rounded to 8 bits.
std::string ColorText(const engine::Color& color);
// Exactly "#rrggbbaa" or "#rrggbb" (either case); none otherwise.
std::optional<engine::Color> ParseColorText(std::string_view text);

}  // namespace platform
