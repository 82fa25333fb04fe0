/*
 * Keeps pending notifications unique by id, while a separate history grows with each Schedule
 * call, replacements included, and survives CancelAll.
 */
#include "platform/null/MemoryNotificationScheduler.h"

#include <algorithm>

namespace platform {

void MemoryNotificationScheduler::Schedule(const engine::Notification& notification) {
    engine::Notification stored = notification;
    if (stored.id == 0) stored.id = ++lastId_;
    // Explicit ids raise the counter too: after id 7 is scheduled, a notification with id 0 gets
    // 8.
    lastId_ = std::max(lastId_, stored.id);
    const auto same = std::find_if(pending_.begin(), pending_.end(),
                                   [&](const engine::Notification& n) { return n.id == stored.id; });
    if (same != pending_.end()) {
        *same = stored;
    } else {
        pending_.push_back(stored);
    }
    history_.push_back(stored);
}

void MemoryNotificationScheduler::CancelAll() {
    pending_.clear();
    ++cancelAllCount_;
}

}  // namespace platform
