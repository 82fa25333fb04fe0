#pragma once
// The photo button of the final screen, staged like a photograph: the buttons go, the camera
// sound plays, the flash covers the screen for kFlashSeconds while both logos appear, and the
// picture is taken at the end of the frame the flash goes in, so it holds the logos and neither
// the flash nor a button. kButtonsBackSeconds later the logos go and the buttons come back.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CaptureScreenShot final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CaptureScreenShot";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnClick", engine::Fn<&CaptureScreenShot::OnClick>);
        d.Method("SetCameraFlashOff", engine::Fn<&CaptureScreenShot::SetCameraFlashOff>);
        d.Method("SetButtonsOn", engine::Fn<&CaptureScreenShot::SetButtonsOn>);
    }

    static constexpr float kFlashSeconds = 0.3f;
    static constexpr float kButtonsBackSeconds = 0.1f;

    engine::Ref<engine::Node> cameraFlashObject;
    std::vector<engine::Ref<engine::Node>> buttons;
    engine::Ref<engine::Node> brenvoLogo;  // the maker's logo
    engine::Ref<engine::Node> gameLogo;

    // The photo button; bound in the scene (this component sits on no touchable node).
    void OnClick() override;
    void SetCameraFlashOff();
    void SetButtonsOn();
    // A photo has been asked for on this screen.
    bool taken() const { return taken_; }

protected:
    void Describe(engine::Describer& d) override;

private:
    bool taken_ = false;
};

}  // namespace game
