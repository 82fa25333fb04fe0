#pragma once
// Preference persistence held in memory: the text a store last wrote, the texts it kept aside,
// and a switch to make writes fail. Give the same text to a new store to play a restart.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/PrefsStore.h"

namespace platform {

class MemoryPrefsPersistence final : public engine::PrefsPersistence {
public:
    explicit MemoryPrefsPersistence(std::optional<std::string> initialText = std::nullopt)
        : text(std::move(initialText)) {}

    std::optional<std::string> Load() override { return text; }
    bool Write(const std::string& newText) override {
        if (failWrites) return false;
        text = newText;
        ++writes;
        return true;
    }

    bool KeepAside(const std::string& keptText) override {
        kept.push_back(keptText);
        return true;
    }

    std::optional<std::string> text;  // none: nothing saved yet (fresh installation)
    std::vector<std::string> kept;    // texts kept aside, in order
    bool failWrites = false;
    int writes = 0;  // successful writes
};

}  // namespace platform
