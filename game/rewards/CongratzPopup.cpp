#include "game/rewards/CongratzPopup.h"

#include "engine/core/World.h"
#include "engine/services/Translate.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/MenuCalls.h"
#include "game/rewards/RewardUnlocker.h"

namespace game {

void CongratzPopup::FitPicture(engine::TextureWidget& widget) {
    const int width = widget.width();
    const int height = widget.height();
    // An empty size has no usable ratio, and a zero height would divide by zero.
    if (height <= 0 || width <= 0) return;
    widget.aspectRatio = static_cast<float>(width) / static_cast<float>(height);
    if (width < height) {
        if (height <= kFitPixels) return;
        widget.keepAspectRatio = engine::AspectLock::BasedOnHeight;
        widget.SetHeight(kFitPixels);
    } else if (width > kFitPixels) {
        // The ratio and the lock are set before the resize so that the other side can follow. A
        // 580 by 290 picture has ratio 2 and gets width 290, which goes with a height of 145.
        // Square pictures take this branch too.
        widget.keepAspectRatio = engine::AspectLock::BasedOnWidth;
        widget.SetWidth(kFitPixels);
    }
}

void CongratzPopup::Start() {
    if (RewardUnlocker* context = Singleton<RewardUnlocker>::Instance(world())) {
        if (imageName) imageName->text = engine::Tr(context->itemToUnlockText);
        if (imageHolder) {
            imageHolder->SetTexture(context->itemToUnlockTexture);
            imageHolder->MakePixelPerfect();
            FitPicture(*imageHolder);
        }
    }
    Invoke<&CongratzPopup::HidePopup>(kShowSeconds);
}

void CongratzPopup::HidePopup() {
    if (auto* fade = GetComponent<engine::TweenAlpha>()) fade->PlayForward();
    Invoke<&CongratzPopup::PopPanel>(kFadeSeconds);
}

void CongratzPopup::PopPanel() {
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void CongratzPopup::Describe(engine::Describer& d) {
    d.Field("imageHolder", imageHolder);
    d.Field("imageName", imageName);
    // What the child sees, for the driver.
    d.fields().emplace("picture", [this] {
        const auto* texture = imageHolder ? imageHolder->texture().get() : nullptr;
        return texture ? nlohmann::json(texture->path) : nlohmann::json();
    });
    d.fields().emplace("caption", [this] { return imageName ? nlohmann::json(imageName->text) : nlohmann::json(); });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
