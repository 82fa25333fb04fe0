#include "game/dressup/CaptureGalleryScreenshot.h"

#include "engine/services/Clock.h"
#include "engine/services/GalleryScreenshot.h"

namespace game {

void CaptureGalleryScreenshot::Awake() {
    // Keeps the node through scene loads, and with it the object that both handlers below are
    // bound to.
    node().dontDestroyOnLoad = true;
    // Subscribed once, on waking, so that even the first photo's notifications are heard.
    engine::GalleryNotifications& gallery = engine::Gallery(world());
    gallery.screenshotSaved.push_back(engine::Bind<&CaptureGalleryScreenshot::ScreenshotSaved>(*this));
    gallery.imageSaved.push_back(engine::Bind<&CaptureGalleryScreenshot::ImageSaved>(*this));
}

std::string CaptureGalleryScreenshot::FileName() const {
    // The name is only as fine as one second, so two photos within the same second get the same
    // name.
    return std::string(kFilePrefix) + engine::FormatTime(services().clock->Now(), kTimePattern);
}

void CaptureGalleryScreenshot::TakeScreenshot() {
    StartCoroutine(engine::SaveScreenshotToGallery(world(), FileName(), std::string(kAlbum), /*notify=*/true));
}

void CaptureGalleryScreenshot::ScreenshotSaved() {
    log().Log("screenshot finished saving");
}

void CaptureGalleryScreenshot::ImageSaved() {
    log().Log(" finished saving");
}

}  // namespace game
