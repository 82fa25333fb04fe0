#pragma once
// Notifications kept in memory. Ids are handed out like the desktop scheduler's: a notification
// with id 0 gets the next free id, one with a known id replaces the pending one.
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

class MemoryNotificationScheduler final : public engine::NotificationScheduler {
public:
    void Schedule(const engine::Notification& notification) override;
    void CancelAll() override;
    std::vector<engine::Notification> Pending() const override { return pending_; }

    // Everything ever scheduled, with the ids given, cancelled or not.
    const std::vector<engine::Notification>& history() const { return history_; }
    int cancelAllCount() const { return cancelAllCount_; }

private:
    std::vector<engine::Notification> pending_;
    std::vector<engine::Notification> history_;
    int cancelAllCount_ = 0;
    int lastId_ = 0;
};

}  // namespace platform
