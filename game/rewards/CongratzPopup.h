#pragma once
// The congratulation pop-up (state Congratulations): the picture and caption of the reward
// context, the picture fitted into 290 pixels. It closes itself: after 5 s it plays the alpha
// tween on its own node forward (the fade), and 1 s later pops itself. No buttons.
#include <string_view>

#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class TextureWidget;
}  // namespace engine

namespace game {

class CongratzPopup final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "CongratzPopup";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("HidePopup", engine::Fn<&CongratzPopup::HidePopup>);
        d.Method("PopPanel", engine::Fn<&CongratzPopup::PopPanel>);
    }

    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kFadeSeconds = 1.0f;  // the scene's fade tween takes as long
    static constexpr int kFitPixels = 290;

    engine::Ref<engine::TextureWidget> imageHolder;
    engine::Ref<engine::LabelWidget> imageName;

    // A widget sized to its picture is brought within kFitPixels by its longer side, the aspect
    // locked to that side; a picture within kFitPixels square keeps its size.
    static void FitPicture(engine::TextureWidget& widget);

    void HidePopup();
    void PopPanel();

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;
};

}  // namespace game
