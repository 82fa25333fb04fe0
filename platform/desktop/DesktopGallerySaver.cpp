#include "platform/desktop/DesktopGallerySaver.h"

#include <system_error>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "platform/desktop/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsPlainSegment(std::string_view name) {
    return engine::IsSafeResourcePath(name) && name.find('/') == std::string_view::npos;
}

bool EndsWithPng(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view tail = name.substr(name.size() - 4);
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = static_cast<char>(tail[i] | 0x20);  // ASCII lower case; '.' is unchanged
        if (c != ".png"[i]) return false;
    }
    return true;
}

// Bounds the search for a free name: the last one tried ends in " (1000)", then Store gives up
// with an error.
constexpr int kMaxCopies = 1000;

}  // namespace

DesktopGallerySaver::DesktopGallerySaver(FolderLookup picturesDir, Encoder encode, Work work,
                                         std::vector<fs::path> staging, fs::path fallback, Stored stored)
    : lookup_(std::move(picturesDir)),
      staging_(std::move(staging)),
      fallback_(std::move(fallback)),
      stored_(std::move(stored)),
      encode_(std::move(encode)),
      background_(work == Work::Background) {}

DesktopGallerySaver::~DesktopGallerySaver() {
    {
        // The flag changes under the mutex so the worker cannot test it, miss the notification and
        // then sleep forever.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::optional<fs::path> DesktopGallerySaver::Store(const fs::path& picturesDir, const std::vector<std::uint8_t>& png,
                                                   std::string_view album, std::string_view fileName,
                                                   std::string& error, const std::vector<fs::path>& staging) {
    if (!IsPlainSegment(album) || !IsPlainSegment(fileName)) {
        error = engine::Quoted(fileName) + " in album " + engine::Quoted(album) + " is not a plain name";
        return std::nullopt;
    }
    if (png.empty()) {
        error = "the picture could not be encoded";
        return std::nullopt;
    }
    const fs::path folder = picturesDir / album;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    const bool hasExtension = EndsWithPng(fileName);
    const std::string stem(hasExtension ? fileName.substr(0, fileName.size() - 4) : fileName);
    const std::string extension = hasExtension ? std::string(fileName.substr(fileName.size() - 4)) : ".png";
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    // What a game killed while writing a photo left behind.
    RemoveLeftoverTemps(folder, ".png");
    for (const fs::path& stage : staging) RemoveLeftoverTemps(stage, ".png");
    std::optional<UnseenFile> file = UnseenFile::Write(folder, stem + extension, bytes, staging, error);
    if (!file) return std::nullopt;
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        // Two photos in one second share a name: the later one never replaces the earlier.
        const fs::path target =
            folder / (copy == 1 ? stem + extension : stem + " (" + std::to_string(copy) + ")" + extension);
        switch (file->Name(target, error)) {
            case CreateStatus::Created:
                return target;
            case CreateStatus::Exists:
                continue;
            case CreateStatus::Failed:
                return std::nullopt;
        }
    }
    error = "every name like " + engine::Quoted(stem + extension) + " is taken";
    return std::nullopt;
}

std::shared_ptr<const engine::GallerySave> DesktopGallerySaver::Save(engine::ImageRGB24 image, std::string album,
                                                                     std::string fileName) {
    auto save = std::make_shared<engine::GallerySave>();
    if (!picturesDir_) picturesDir_ = lookup_();
    Job job{save, std::move(image), std::move(album), std::move(fileName)};
    if (!background_) {
        Run(job);
        return save;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    }
    wake_.notify_one();
    return save;
}

void DesktopGallerySaver::Run(Job& job) const {
    const std::vector<std::uint8_t> png = encode_ ? encode_(job.image) : std::vector<std::uint8_t>{};
    engine::GallerySave& save = *job.save;
    save.path = Store(*picturesDir_, png, job.album, job.fileName, save.error, staging_);
    const bool folderFailed = !png.empty() && IsPlainSegment(job.album) && IsPlainSegment(job.fileName);
    if (!save.path && folderFailed && !fallback_.empty() && fallback_ != *picturesDir_) {
        std::string error;
        save.path = Store(fallback_, png, job.album, job.fileName, error, staging_);
        if (save.path) {
            save.warning = "the pictures folder could not take the photo (" + save.error + "); kept it in " +
                           save.path->parent_path().string() + " instead";
            save.error.clear();
        } else {
            save.error += "; nor could " + fallback_.string() + ": " + error;
        }
    }
    if (save.path && stored_)
        if (std::string said = stored_(*save.path); !said.empty())
            save.warning += (save.warning.empty() ? "" : "; ") + said;
    save.finished.store(true, std::memory_order_release);
}

void DesktopGallerySaver::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping still drains the queue: every picture asked for is written.
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs with the lock released, so Save can queue more pictures during a slow encode or
        // write.
        Run(job);
    }
}

}  // namespace platform
