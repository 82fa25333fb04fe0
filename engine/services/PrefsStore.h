#pragma once
// The preference store: integers and strings by key, readable at once after a write.
// Save() makes the current content durable through the persistence it was given.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Logger;

// Where a store's serialised text lives. Load() returns the last good text, or none for a fresh
// installation; a corrupt file is the implementation's to set aside and report.
class PrefsPersistence {
public:
    virtual ~PrefsPersistence() = default;
    virtual std::optional<std::string> Load() = 0;
    virtual bool Write(const std::string& text) = 0;  // atomic: old or new content, never a mix
    // Keeps a loaded text beside the file (as a corrupt file is kept), so a write cannot replace
    // the only copy of it. False when it could not; the implementation reports why.
    virtual bool KeepAside(const std::string& text) = 0;
};

class PrefsStore {
public:
    using Value = std::variant<int, std::string>;

    // Without persistence the store lives in memory only (tests, or a store that failed to open).
    explicit PrefsStore(std::unique_ptr<PrefsPersistence> persistence = nullptr, Logger* log = nullptr);
    ~PrefsStore();

    // Reads the persisted text, if any. A text that does not parse is logged and ignored.
    void Load();

    // A missing key, or one holding the other kind, gives the default. A key read as the other
    // kind is logged as a warning (once); when its value came from the loaded text, the next
    // Save() first keeps that text aside, so the player's original is not lost.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Durable write of the whole store; false (and an error in the log) when it failed.
    bool Save();
    bool dirty() const { return dirty_; }

    // Versioned JSON text of the whole store, and its inverse (none when the text is not a store).
    std::string Serialize() const;
    static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text);

    // Keys and values as one JSON object, for the driver and debugging.
    nlohmann::json ToJson() const;

private:
    // Logs a read of the wrong kind and marks the loaded text for keeping when the value is its.
    void WrongKind(std::string_view key, const Value& value) const;
    void Written(std::string_view key);

    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<PrefsPersistence> persistence_;
    Logger* log_ = nullptr;
    bool dirty_ = false;

    std::optional<std::string> loadedText_;                  // what Load() parsed, until kept aside
    std::set<std::string, std::less<>> unchangedSinceLoad_;  // keys still holding the loaded value
    mutable std::set<std::string, std::less<>> reportedKeys_;
    mutable bool keepLoadedText_ = false;
};

}  // namespace engine
