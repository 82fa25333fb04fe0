#include "game/dressup/ShareScreenshot.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/ReplaceFile.h"
#include "engine/services/Translate.h"
#include "game/menus/GameSettings.h"

namespace game {

std::string ShareScreenshot::ShareMessage(std::string_view storePage) {
    return engine::Tr(kMessage) + "\n" + std::string(storePage);
}

void ShareScreenshot::OnShare() {
    lastShare_.reset();
    StartCoroutine(TakeSSAndShare());
}

engine::Task ShareScreenshot::TakeSSAndShare() {
    log().Log("Capture screen");
    // Everything of this frame has been drawn by then, the share button's hiding and showing too.
    co_await engine::WaitForEndOfFrame{};
    std::optional<engine::ImageRGB24> image = services().capture->Capture();
    if (!image) {
        log().Warning("ShareScreenshot: the screen could not be read; nothing is shared");
        co_return;
    }
    const std::filesystem::path file = services().dataDir / kFileName;
    const std::vector<std::uint8_t> png = services().capture->EncodePng(*image);
    image.reset();
    std::string error;
    if (png.empty()) {
        log().Error("ShareScreenshot: the picture could not be encoded; nothing is shared");
        co_return;
    }
    if (!engine::ReplaceFile(file, png, error)) {
        log().Error("ShareScreenshot: " + error + "; nothing is shared");
        co_return;
    }

    std::string storePage, authority;
    if (GameSettings* settings = Singleton<GameSettings>::Instance(world())) {
        storePage = settings->rateUsURL();
        authority = settings->packageIdentifier();
    }
    lastShare_ = Shared{
        file, services().share->Share(file, kSubject, ShareMessage(storePage), /*mediaIsImage=*/true, authority)};
}

}  // namespace game
