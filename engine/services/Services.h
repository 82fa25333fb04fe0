#pragma once
// Every platform service the engine and the game reach, by non-owning pointer. Whoever builds
// the app owns the services and keeps them alive longer than the World; none may be null.
#include <filesystem>

namespace engine {

class Logger;
class PrefsStore;
class Clock;
class Random;
class Resources;
class AudioBackend;
class UrlOpener;
class NotificationScheduler;
class ScreenCapture;
class GallerySaver;
class ShareSheet;
class PhotoAlbum;
class AnalyticsClient;

struct Services {
    Logger* log = nullptr;
    PrefsStore* prefs = nullptr;
    const Clock* clock = nullptr;
    Random* random = nullptr;
    Resources* resources = nullptr;
    AudioBackend* audio = nullptr;
    UrlOpener* urls = nullptr;
    NotificationScheduler* notifications = nullptr;
    ScreenCapture* capture = nullptr;
    GallerySaver* gallery = nullptr;
    ShareSheet* share = nullptr;
    PhotoAlbum* album = nullptr;
    AnalyticsClient* analytics = nullptr;  // may be null until the game's analytics client is wired
    std::filesystem::path dataDir;         // the persistent data folder (prefs, analytics, notifications)
    std::filesystem::path settingsFile;    // the game's settings file under the assets; empty: none
};

}  // namespace engine
