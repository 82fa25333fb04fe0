#include "engine/services/PrefsStore.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine {
namespace {

constexpr int kFormatVersion = 1;

}  // namespace

PrefsStore::PrefsStore(std::unique_ptr<PrefsPersistence> persistence, Logger* log)
    : persistence_(std::move(persistence)), log_(log) {}

PrefsStore::~PrefsStore() = default;

// Everything is reset first, so unsaved changes are dropped, and the store ends empty when there
// is no persistence, no text or a bad text.
void PrefsStore::Load() {
    values_.clear();
    dirty_ = false;
    loadedText_.reset();
    unchangedSinceLoad_.clear();
    reportedKeys_.clear();
    keepLoadedText_ = false;
    if (!persistence_) return;
    const std::optional<std::string> text = persistence_->Load();
    if (!text) return;  // fresh installation
    auto parsed = Parse(*text);
    if (!parsed) {
        if (log_) log_->Error("Preferences text is not a valid store; starting with empty preferences");
        return;
    }
    values_ = std::move(*parsed);
    // The exact text is kept, not a rewritten form, because this is what KeepAside will be given.
    loadedText_ = *text;
    for (const auto& entry : values_) unchangedSinceLoad_.insert(entry.first);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    WrongKind(key, it->second);
    return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    WrongKind(key, it->second);
    return std::string(defaultValue);
}

void PrefsStore::WrongKind(std::string_view key, const Value& value) const {
    const bool fromFile = unchangedSinceLoad_.count(key) != 0;
    if (fromFile && loadedText_) keepLoadedText_ = true;
    if (!reportedKeys_.emplace(key).second || !log_) return;
    const bool isNumber = std::holds_alternative<int>(value);
    log_->Warning(std::string(fromFile ? "Loaded preference " : "Preference ") + Quoted(key) + " holds " +
                  (isNumber ? "a number" : "text") + " where " + (isNumber ? "text" : "a number") +
                  " is expected; using the default");
}

void PrefsStore::Written(std::string_view key) {
    // Once written or deleted, a key no longer counts as loaded, even if the new value equals the
    // old one.
    if (const auto it = unchangedSinceLoad_.find(key); it != unchangedSinceLoad_.end()) unchangedSinceLoad_.erase(it);
    dirty_ = true;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    Written(key);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Written(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting a missing key leaves dirty_ as it was.
    if (it == values_.end()) return;
    values_.erase(it);
    Written(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    unchangedSinceLoad_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    if (!persistence_) {
        dirty_ = false;  // a memory-only store has nothing more durable to reach
        return true;
    }
    // Once kept, the text is not needed again; a failed keep is tried again on the next save,
    // and this save goes ahead: newer progress must not wait on an old copy.
    if (keepLoadedText_ && loadedText_ && persistence_->KeepAside(*loadedText_)) {
        loadedText_.reset();
        keepLoadedText_ = false;
    }
    // The write goes ahead whether or not dirty_ is set. On failure dirty_ is left alone, so
    // unsaved changes still show as unsaved.
    if (!persistence_->Write(Serialize())) {
        if (log_) log_->Error("Saving preferences failed; changes stay in memory only");
        return false;
    }
    dirty_ = false;
    return true;
}

std::string PrefsStore::Serialize() const {
    nlohmann::json document = nlohmann::json::object();
    document["format"] = kFormatVersion;
    document["values"] = ToJson();
    // Invalid UTF-8 in a key or value becomes U+FFFD instead of throwing: a save must not fail.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<std::map<std::string, PrefsStore::Value, std::less<>>> PrefsStore::Parse(std::string_view text) {
    // With exceptions off, bad syntax gives a discarded value, which is not an object and so fails
    // the next test.
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!document.is_object() || document.size() != 2) return std::nullopt;
    const auto format = document.find("format");
    const auto values = document.find("values");
    if (format == document.end() || values == document.end()) return std::nullopt;
    if (!format->is_number_integer() || format->get<std::int64_t>() != kFormatVersion) return std::nullopt;
    if (!values->is_object()) return std::nullopt;

    std::map<std::string, Value, std::less<>> result;
    for (const auto& [key, value] : values->items()) {
        // Unsigned must be tested first, because is_number_integer is true for it as well:
        // 18446744073709551615 read as int64 would become -1 and pass the range test.
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            // One value out of range, such as 2147483648, rejects the whole text, so a caller
            // never gets a partial store.
            if (n > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
            result.emplace(key, Value(static_cast<int>(n)));
        } else if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if (n < INT_MIN || n > INT_MAX) return std::nullopt;
            result.emplace(key, Value(static_cast<int>(n)));
        } else if (value.is_string()) {
            result.emplace(key, Value(value.get<std::string>()));
        } else {
            return std::nullopt;
        }
    }
    return result;
}

nlohmann::json PrefsStore::ToJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* n = std::get_if<int>(&value)) {
            object[key] = *n;
        } else {
            // The variant has only two kinds, so a value that is not an int is text.
            object[key] = std::get<std::string>(value);
        }
    }
    return object;
}

}  // namespace engine
