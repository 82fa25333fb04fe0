#pragma once
// The gallery saver's timed operation, run as a coroutine of the component that asks for it:
//
//   StartCoroutine(engine::SaveScreenshotToGallery(world(), fileName, "Velmira", /*notify=*/true));
//
// It takes the picture of the screen as drawn at the end of this frame, hands it to the
// platform's GallerySaver and looks again each frame until the file is durable. With notify it
// then raises, on the frame thread, first the screenshot-saved and then the image-saved
// notification. A failed capture or save is logged and raises neither.
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Task.h"

namespace engine {

class World;

// The world's subscribers to the two notifications. Bindings hold their targets weakly, so a
// subscriber that is gone is skipped.
struct GalleryNotifications {
    std::vector<Binding> screenshotSaved;
    std::vector<Binding> imageSaved;
};
GalleryNotifications& Gallery(World& world);

Task SaveScreenshotToGallery(World& world, std::string fileName, std::string album, bool notify);

}  // namespace engine
