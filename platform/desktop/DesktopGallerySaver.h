#pragma once
// Gallery pictures as files: <pictures>/<album>/<fileName>.png. An existing picture is never
// replaced; a second one with the same name gets " (2)", " (3)", … before the extension. Each
// picture is written whole and made durable before it gets its name in the album, so a kill at
// any moment leaves only whole pictures there (an UnseenFile: unnamed, else staged in the first
// staging folder on the album's file system, such as the game's data folder). Each save first
// clears what a game killed mid-write left in the album and the staging folders.
//
// A fallback folder (the data folder) takes the pictures when the pictures folder cannot (it
// cannot be made or written in), so a photo is never lost; each stored picture is then told to
// `stored` (the album's record of the game's photos).
//
// In the background form one worker thread encodes and writes the pictures in the order they
// were asked for, so the frame thread never waits for either; the destructor finishes every
// picture already asked for before it returns, so quitting right after a photo keeps it. The
// inline form does the work inside Save (headless runs, which must be deterministic).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

class DesktopGallerySaver final : public engine::GallerySaver {
public:
    // PNG bytes of an image, empty on failure; called on the worker thread in the background form.
    using Encoder = std::function<std::vector<std::uint8_t>(const engine::ImageRGB24&)>;
    // The pictures folder; asked once, on the frame thread, at the first save.
    using FolderLookup = std::function<std::filesystem::path()>;
    // Told of each stored picture, on the thread that stored it; what it returns (why it could
    // not take the picture in, or nothing) becomes the save's warning.
    using Stored = std::function<std::string(const std::filesystem::path& picture)>;
    enum class Work { Inline, Background };

    DesktopGallerySaver(FolderLookup picturesDir, Encoder encode, Work work,
                        std::vector<std::filesystem::path> staging = {}, std::filesystem::path fallback = {},
                        Stored stored = {});
    ~DesktopGallerySaver() override;
    DesktopGallerySaver(const DesktopGallerySaver&) = delete;
    DesktopGallerySaver& operator=(const DesktopGallerySaver&) = delete;

    // Album and file name must each be one plain path segment (no '/'); ".png" is added unless
    // the name already ends with it. Anything else fails, with the reason.
    std::shared_ptr<const engine::GallerySave> Save(engine::ImageRGB24 image, std::string album,
                                                    std::string fileName) override;

    // Writes PNG bytes as a new picture of the album; the path, or none with the reason in error.
    static std::optional<std::filesystem::path> Store(const std::filesystem::path& picturesDir,
                                                      const std::vector<std::uint8_t>& png, std::string_view album,
                                                      std::string_view fileName, std::string& error,
                                                      const std::vector<std::filesystem::path>& staging = {});

private:
    struct Job {
        std::shared_ptr<engine::GallerySave> save;
        engine::ImageRGB24 image;
        std::string album, fileName;
    };
    void Run(Job& job) const;
    void WorkerLoop();

    FolderLookup lookup_;
    std::optional<std::filesystem::path> picturesDir_;
    std::vector<std::filesystem::path> staging_;
    std::filesystem::path fallback_;
    Stored stored_;
    Encoder encode_;
    bool background_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread worker_;  // started at the first background save
};

}  // namespace platform
