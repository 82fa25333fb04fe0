#include "game/dressup/CaptureScreenShot.h"

#include "engine/core/Node.h"
#include "game/dressup/CaptureGalleryScreenshot.h"
#include "game/menus/SoundManager.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void CaptureScreenShot::OnClick() {
    taken_ = true;
    engine::SetAllActive(buttons, false);
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayCameraSound();
    SetActive(cameraFlashObject, true);
    SetActive(brenvoLogo, true);
    SetActive(gameLogo, true);
    Invoke<&CaptureScreenShot::SetCameraFlashOff>(kFlashSeconds);
}

void CaptureScreenShot::SetCameraFlashOff() {
    SetActive(cameraFlashObject, false);
    if (auto* gallery = Singleton<CaptureGalleryScreenshot>::Instance(world())) gallery->TakeScreenshot();
    // The logos have to stay up until the picture is taken at the end of this frame, so hiding
    // them is left to a later call. With 0.3 s and 0.1 s the buttons return about 0.4 s after the
    // tap.
    Invoke<&CaptureScreenShot::SetButtonsOn>(kButtonsBackSeconds);
}

void CaptureScreenShot::SetButtonsOn() {
    SetActive(brenvoLogo, false);
    SetActive(gameLogo, false);
    engine::SetAllActive(buttons, true);
}

void CaptureScreenShot::Describe(engine::Describer& d) {
    d.Field("cameraFlashObject", cameraFlashObject);
    d.Field("buttons", buttons);
    d.Field("brenvoLogo", brenvoLogo);
    d.Field("gameLogo", gameLogo);
    DescribeMethods(d);
}

}  // namespace game
