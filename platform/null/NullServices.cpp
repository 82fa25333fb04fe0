#include "platform/null/NullServices.h"

namespace platform {

NullServices::NullServices(std::uint64_t seed, std::filesystem::path dataDir)
    : NullServices(std::make_unique<MemoryPrefsPersistence>(), seed, std::move(dataDir)) {}

// Members are initialised in the order the class declares them: prefsPersistence comes before
// prefs, so get() runs before the move empties the pointer, and log already exists when its
// address is taken.
NullServices::NullServices(std::unique_ptr<MemoryPrefsPersistence> persistence, std::uint64_t seed,
                           std::filesystem::path dataDir)
    : prefsPersistence(persistence.get()),
      prefs(std::move(persistence), &log),
      random(seed),
      resources(&log),
      dataDir(std::move(dataDir)) {}

engine::Services NullServices::services() {
    engine::Services s;
    s.log = &log;
    s.prefs = &prefs;
    s.clock = &clock;
    s.random = &random;
    s.resources = &resources;
    s.audio = &audio;
    s.urls = &urls;
    s.notifications = &notifications;
    s.capture = &capture;
    s.gallery = &gallery;
    s.share = &share;
    s.album = &album;
    s.dataDir = dataDir;
    return s;
}

}  // namespace platform
