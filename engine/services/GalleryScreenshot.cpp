#include "engine/services/GalleryScreenshot.h"

#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

namespace engine {
namespace {

void Raise(std::vector<Binding>& subscribers) {
    // A copy: a handler may subscribe or unsubscribe while it is told.
    const std::vector<Binding> now = subscribers;
    for (const Binding& b : now) b.Run();
    // Pruned on the live list after the handlers have run, so bindings they added stay and dead
    // targets go.
    std::erase_if(subscribers, [](const Binding& b) { return !b.target; });
}

}  // namespace

GalleryNotifications& Gallery(World& world) {
    return world.State<GalleryNotifications>();
}

Task SaveScreenshotToGallery(World& world, std::string fileName, std::string album, bool notify) {
    co_await WaitForEndOfFrame{};
    std::optional<ImageRGB24> image = world.services().capture->Capture();
    if (!image) {
        world.log().Warning("Gallery: the screen could not be read; " + Quoted(fileName) + " is not saved");
        co_return;
    }
    const std::shared_ptr<const GallerySave> save = world.services().gallery->Save(std::move(*image), album, fileName);
    while (!save->finished.load(std::memory_order_acquire)) co_await NextFrame{};
    if (!save->path) {
        world.log().Error("Gallery: cannot save " + Quoted(fileName) + " in " + Quoted(album) + ": " + save->error);
        co_return;
    }
    world.log().Log("Gallery: saved " + save->path->string());
    if (!save->warning.empty()) world.log().Warning("Gallery: " + save->warning);
    if (!notify) co_return;
    GalleryNotifications& gallery = Gallery(world);
    Raise(gallery.screenshotSaved);
    Raise(gallery.imageSaved);
}

}  // namespace engine
