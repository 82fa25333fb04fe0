#pragma once
// The machine-stitching screen (state ClothStitchingPanel), pushed once the machine is set up.
// One of three stitching patterns is drawn on every showing; the cloth creeps up under the
// needle by itself (ClothStitchingMovement) and the needle decides the end (MachineNeedle).
// When it starts, in order: the log line "Cloth num " with the dress, the stitches take the
// colour of her fabric and the cloth her fabric (the dress's thread colour by default), the sewing sound starts on the
// loop channel, the pattern is drawn from 0, 1 and 2 into GameManager::stichingThreadIndex and shown, and the screen
// view is logged. The refresh button rebuilds the screen, so all of that runs again. Leaving the screen takes the
// sewing sound with it.
//
// A dress's first seam is sewn on the gentle lane of the drawn pattern (gentlePatterns: the same
// shape, wider, calmer and shorter), so that a young child can sew it; the seam the refresh
// starts again, after a side was touched, is sewn on the pattern's own lane (patterns). The arrows
// turn the cloth the same on both.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class TextureWidget;
}

namespace game {

class ClothStitchingPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "ClothStitchingPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnRefreshButtonCicked", engine::Fn<&ClothStitchingPanel::OnRefreshButtonCicked>);
    }

    static constexpr std::string_view kScreenName = "Cloth Stiching Screen";
    static constexpr int kPatternCount = 3;

    std::vector<engine::Color> threadColors;                  // by dressSelectionIndex
    std::vector<engine::Ref<engine::TextureWidget>> dotLine;  // the stitches
    std::vector<engine::Ref<engine::TextureWidget>> cloth;    // the cloth pictures
    std::vector<engine::Ref<engine::Node>> patterns;          // index 0 to 2, hidden in the scene
    std::vector<engine::Ref<engine::Node>> gentlePatterns;    // the same, for a dress's first seam

    void OnRefreshButtonCicked();

protected:
    void Start() override;
    void OnDisable() override;
    void Describe(engine::Describer& d) override;
};

}  // namespace game
