#include "app/core/Runtime.h"

#include <unistd.h>

#include <system_error>

#include "app/core/DataLayout.h"
#include "app/play/Child.h"
#include "app/play/Reach.h"
#include "engine/driver/Driver.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/Random.h"
#include "platform/desktop/DesktopGallerySaver.h"
#include "platform/desktop/DesktopPhotoAlbum.h"
#include "platform/desktop/DesktopResources.h"
#include "platform/desktop/DesktopShareSheet.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/FilePrefsPersistence.h"
#include "platform/desktop/JsonNotificationScheduler.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/TeeLogger.h"
#include "platform/desktop/XdgPaths.h"
#include "platform/null/ManualClock.h"
#include "platform/null/MemoryLogger.h"
#include "platform/null/NullAudioBackend.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SdlScreenCapture.h"
#include "scene/MainScene.h"
#if __has_include("platform/desktop/JsonlAnalyticsClient.h")
#include "engine/services/Analytics.h"
#include "platform/desktop/JsonlAnalyticsClient.h"
#define VELMIRA_HAS_ANALYTICS 1
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// The settings file of the first asset root that has one; without any, the first root's (so the
// error names where it was expected).
fs::path SettingsFile(const std::vector<fs::path>& roots) {
    constexpr const char* kName = "settings.json";
    for (const fs::path& root : roots) {
        std::error_code ec;
        if (fs::is_regular_file(root / kName, ec)) return root / kName;
    }
    // An empty list is handled apart because front() needs at least one element.
    return roots.empty() ? fs::path(kName) : roots.front() / kName;
}

// A robot playing headless draws nothing, so its photos skip the renderer too: a small blank
// picture goes through the same capture, encoding and saving as a drawn one.
class BlankScreenCapture final : public engine::ScreenCapture {
public:
    std::optional<engine::ImageRGB24> Capture() override {
        return engine::ImageRGB24{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 3, 0xee)};
    }
    std::vector<std::uint8_t> EncodePng(const engine::ImageRGB24& image) override { return platform::EncodePng(image); }

private:
    static constexpr int kWidth = 16, kHeight = 9;
};

class LoggedUrlOpener final : public engine::UrlOpener {
public:
    explicit LoggedUrlOpener(engine::Logger& log) : log_(log) {}
    bool Open(std::string_view url) override {
        if (url.empty()) return false;
        log_.Log("Not opening " + std::string(url) + ": the game is playing by itself");
        return true;
    }

private:
    engine::Logger& log_;
};

// The URL opener and the share sheet, telling `leaving` of each link and picture first.
class LeavingUrlOpener final : public engine::UrlOpener {
public:
    LeavingUrlOpener(engine::UrlOpener& inner, std::function<void(const std::string&)> leaving)
        : inner_(inner), leaving_(std::move(leaving)) {}
    bool Open(std::string_view url) override {
        if (!url.empty()) leaving_("link " + std::string(url));
        return inner_.Open(url);
    }

private:
    engine::UrlOpener& inner_;
    std::function<void(const std::string&)> leaving_;
};

class LeavingShareSheet final : public engine::ShareSheet {
public:
    LeavingShareSheet(engine::ShareSheet& inner, std::function<void(const std::string&)> leaving)
        : inner_(inner), leaving_(std::move(leaving)) {}
    engine::ShareResult Share(const std::filesystem::path& file, std::string_view subject, std::string_view message,
                              bool mediaIsImage, std::string_view authority) override {
        leaving_("share " + file.string());
        return inner_.Share(file, subject, message, mediaIsImage, authority);
    }

private:
    engine::ShareSheet& inner_;
    std::function<void(const std::string&)> leaving_;
};

}  // namespace

struct Runtime::Impl {
    platform::MemoryLogger memoryLog;
    platform::StderrLogger stderrLog;
    platform::TeeLogger log;
    fs::path dataDir;
    platform::SystemClock systemClock;
    platform::ManualClock manualClock;
    bool manualTime = false;
    engine::Random random;
    std::unique_ptr<platform::DesktopResources> resources;
    std::unique_ptr<engine::PrefsStore> prefs;
    platform::NullAudioBackend nullAudio;
    std::unique_ptr<engine::UrlOpener> urls;
    std::unique_ptr<platform::JsonNotificationScheduler> notifications;
    platform::SdlScreenCapture offscreenCapture;
    BlankScreenCapture blankCapture;
    std::unique_ptr<platform::DesktopPhotoAlbum> album;  // outlives the gallery saver, which records in it
    std::unique_ptr<platform::DesktopGallerySaver> gallery;
    std::unique_ptr<platform::DesktopShareSheet> share;
    std::unique_ptr<LeavingUrlOpener> leavingUrls;
    std::unique_ptr<LeavingShareSheet> leavingShare;
#ifdef VELMIRA_HAS_ANALYTICS
    std::unique_ptr<platform::JsonlAnalyticsClient> analytics;
#endif

    explicit Impl(const Options& o) : stderrLog(o.quiet), random(o.seed) {
        log.Add(&stderrLog);
        // The driver's `log` and the robots read the memory copy; a windowed game does not need one.
        if (o.drive || PlaysByItself(o)) log.Add(&memoryLog);
    }
};

Runtime::Runtime(const Options& options, Backends backends, bool buildScene) : impl_(std::make_unique<Impl>(options)) {
    Impl& m = *impl_;
    m.dataDir = options.dataDir ? *options.dataDir : platform::XdgPaths(&m.log).DataDir();
    std::error_code ec;
    fs::create_directories(m.dataDir, ec);
    if (ec) m.log.Error("Cannot create the data folder " + m.dataDir.string() + ": " + ec.message());

    if (options.clock) {
        m.manualClock.Set(*options.clock);
        m.manualTime = true;
    }
    const engine::Clock* clock = m.manualTime ? static_cast<const engine::Clock*>(&m.manualClock) : &m.systemClock;
    m.resources = std::make_unique<platform::DesktopResources>(AssetRoots(), &m.log);
    const auto durability = options.throwAwaySaves ? platform::Durability::ThrownAway : platform::Durability::Synced;
    m.prefs = std::make_unique<engine::PrefsStore>(
        std::make_unique<platform::FilePrefsPersistence>(m.dataDir, &m.log, clock, durability), &m.log);
    m.prefs->Load();
    // A robot at play stays inside the game: links it reaches are logged, never opened, and its
    // photos go to the data folder rather than the player's pictures, as the tour's do.
    const bool robot = PlaysByItself(options);
    const bool ownPhotos = robot || options.photosInDataDir;
    if (robot)
        m.urls = std::make_unique<LoggedUrlOpener>(m.log);
    else
        m.urls = std::make_unique<platform::DesktopUrlOpener>(&m.log);
    m.notifications = std::make_unique<platform::JsonNotificationScheduler>(m.dataDir, &m.log, clock, durability);
    m.album = std::make_unique<platform::DesktopPhotoAlbum>(m.dataDir, &m.log, durability);
    // The pictures folder is asked for at the first photo: the lookup runs a program, and
    // start-up should not wait for it. A window keeps drawing while a photo is written; headless
    // runs write it inside the frame, so they stay deterministic. Where the pictures folder cannot
    // take a photo, the data folder keeps it; either way the album records it.
    m.gallery = std::make_unique<platform::DesktopGallerySaver>(
        [log = &m.log, ownPhotos, data = m.dataDir] {
            return ownPhotos ? data / "Pictures" : platform::XdgPaths(log).PicturesDir();
        },
        platform::EncodePng,
        options.headless ? platform::DesktopGallerySaver::Work::Inline
                         : platform::DesktopGallerySaver::Work::Background,
        std::vector<fs::path>{m.dataDir}, m.dataDir,
        [album = m.album.get()](const fs::path& photo) { return album->Record(photo); });
    // A robot's share shows the way to the file manager on every machine alike, and its opening
    // is only logged.
    m.share = robot ? std::make_unique<platform::DesktopShareSheet>(&m.log, [] { return true; })
                    : std::make_unique<platform::DesktopShareSheet>(&m.log);

    engine::Services s;
    s.log = &m.log;
    s.prefs = m.prefs.get();
    s.clock = clock;
    s.random = &m.random;
    s.resources = m.resources.get();
    s.audio = backends.audio ? backends.audio : &m.nullAudio;
    s.urls = m.urls.get();
    s.notifications = m.notifications.get();
    s.capture = backends.capture            ? backends.capture
                : robot && options.headless ? static_cast<engine::ScreenCapture*>(&m.blankCapture)
                                            : &m.offscreenCapture;
    s.gallery = m.gallery.get();
    s.share = backends.share ? backends.share : m.share.get();
    s.album = m.album.get();
    if (backends.leaving) {
        m.leavingUrls = std::make_unique<LeavingUrlOpener>(*s.urls, backends.leaving);
        m.leavingShare = std::make_unique<LeavingShareSheet>(*s.share, backends.leaving);
        s.urls = m.leavingUrls.get();
        s.share = m.leavingShare.get();
    }
    s.dataDir = m.dataDir;
    s.settingsFile = SettingsFile(AssetRoots());
#ifdef VELMIRA_HAS_ANALYTICS
    m.analytics = std::make_unique<platform::JsonlAnalyticsClient>(m.dataDir, &m.log, clock);
    s.analytics = m.analytics.get();
#endif
    world_ = std::make_unique<engine::World>(s);
    m.offscreenCapture.Attach(world_.get());
    if (buildScene) {
        scene::MainSceneOptions sceneOptions;
        sceneOptions.rewardShow = !options.noRewardShow;
        world_->LoadScene([sceneOptions](engine::World& w) { scene::BuildMainSceneWith(w, sceneOptions); });
    }
}

Runtime::~Runtime() {
    world_.reset();
}

platform::MemoryLogger& Runtime::memoryLog() {
    return impl_->memoryLog;
}
const fs::path& Runtime::dataDir() const {
    return impl_->dataDir;
}

void Runtime::Step(double seconds) {
    // Advanced before the World, so code running in this frame already reads the frame's new time.
    if (impl_->manualTime) impl_->manualClock.Advance(seconds);
    world_->Step(seconds);
}

std::string PlayFirstLaunch(Options options) {
    options.headless = true;
    Runtime first(options);
    engine::Driver::Hooks hooks;
    hooks.step = [&](double seconds) { first.Step(seconds); };
    engine::Driver driver(first.world(), hooks);
    play::Child child(driver, first.world());
    driver.Frames(1);
    try {
        play::Arrive(child, game::GameState::GDPRConsentPopup);
        play::Arrive(child, game::GameState::MainMenu);
    } catch (const play::Stuck& stuck) {
        return "the first launch was " + stuck.Line();
    }
    first.world().Quit();
    return {};
}

}  // namespace app
