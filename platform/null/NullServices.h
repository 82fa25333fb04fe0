#pragma once
// Every service as a test double, owned in one bundle; services() hands out the pointers.
// Build it before the World and destroy it after.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/services/PrefsStore.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "platform/null/ManualClock.h"
#include "platform/null/MemoryGallerySaver.h"
#include "platform/null/MemoryLogger.h"
#include "platform/null/MemoryNotificationScheduler.h"
#include "platform/null/MemoryPhotoAlbum.h"
#include "platform/null/MemoryPrefsPersistence.h"
#include "platform/null/NullAudioBackend.h"
#include "platform/null/NullScreenCapture.h"
#include "platform/null/RecordingShareSheet.h"
#include "platform/null/RecordingUrlOpener.h"
#include "platform/null/StubResources.h"

namespace platform {

class NullServices {
public:
    explicit NullServices(std::uint64_t seed = 0x5eed, std::filesystem::path dataDir = {});
    NullServices(const NullServices&) = delete;
    NullServices& operator=(const NullServices&) = delete;

    engine::Services services();

    MemoryLogger log;
    MemoryPrefsPersistence* prefsPersistence;  // owned by prefs; holds the text it last saved
    engine::PrefsStore prefs;
    ManualClock clock;
    engine::Random random;
    StubResources resources;
    NullAudioBackend audio;
    RecordingUrlOpener urls;
    MemoryNotificationScheduler notifications;
    NullScreenCapture capture;
    MemoryGallerySaver gallery;
    RecordingShareSheet share;
    MemoryPhotoAlbum album;
    std::filesystem::path dataDir;

private:
    NullServices(std::unique_ptr<MemoryPrefsPersistence> persistence, std::uint64_t seed,
                 std::filesystem::path dataDir);
};

}  // namespace platform
