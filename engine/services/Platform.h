#pragma once
// Small platform services the game reaches through Services. Each has a desktop implementation
// and a test double (platform/null) that records what it was asked.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/Clock.h"

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens a link in the desktop's handler. An empty link does nothing and returns false.
    virtual bool Open(std::string_view url) = 0;
};

struct Notification {
    int id = 0;
    LocalTime due;  // local time at which it is shown
    std::string title;
    std::string message;
    Color smallIconColor;
    std::string kind;  // the game's channel / kind name
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    virtual void Schedule(const Notification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<Notification> Pending() const = 0;
};

// A captured frame, tightly packed RGB, top row first.
struct ImageRGB24 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // None when there is no renderer (headless without a backend).
    virtual std::optional<ImageRGB24> Capture() = 0;
    // PNG bytes of an image; empty on failure.
    virtual std::vector<std::uint8_t> EncodePng(const ImageRGB24& image) = 0;
};

// One picture on its way into the gallery. The saver fills it (off the frame thread where it
// works in the background) and sets `finished` last; the frame thread reads the rest only after
// it reads `finished` true, and never waits for it.
struct GallerySave {
    std::atomic<bool> finished{false};
    std::optional<std::filesystem::path> path;  // the stored file; none when the save failed
    std::string error;                          // why it failed
    std::string warning;                        // stored, but not quite as asked (another folder)
};

class GallerySaver {
public:
    virtual ~GallerySaver() = default;
    // Starts storing the image as a PNG picture of the album, never replacing one already there.
    // The answer is finished once the file is durable or the save has failed.
    virtual std::shared_ptr<const GallerySave> Save(ImageRGB24 image, std::string album, std::string fileName) = 0;
};

// What became of a file handed to the share sheet: what the game can tell the player.
struct ShareResult {
    bool shared = false;      // the sheet took the file
    bool pathCopied = false;  // its path is on the clipboard (a desktop has no share dialog)
    std::string showLink;     // opens the file's folder in the desktop's file manager; empty: none
    explicit operator bool() const { return shared; }
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Hands an existing file to the system's share dialog. `authority` is the app's package
    // identifier, which the sheet needs to grant access to the file; an empty one shares nothing.
    virtual ShareResult Share(const std::filesystem::path& file, std::string_view subject, std::string_view message,
                              bool mediaIsImage, std::string_view authority) = 0;
};

}  // namespace engine
