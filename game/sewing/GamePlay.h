#pragma once
// The gameplay panel (state GamePlayPanel): one cutting table on which the cloth of the chosen
// dress is sprayed, ironed, marked with chalk, pinned and cut, each tool handing over to the
// next; the last cut pushes StitchingPanel. Each showing is a fresh copy, so a new dress
// begins when it starts: the banner is shown, the first five cloth pictures take the dress's
// colour, or the fabric she chose for it (DressTint.h), the pin counters start from zero (a cloth left half pinned
// would otherwise close an edge with a single pin and end early), and the shoes, necklace and crown of the last dress
// are put away. It logs no screen view.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class TextureWidget;
}

namespace game {

class GamePlay final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "GamePlay";
    std::string_view TypeName() const override { return kTypeName; }

    static constexpr std::size_t kTintedCloths = 5;

    std::vector<engine::Color> clothColor;                   // one tint per dress, by catalogue index
    std::vector<engine::Ref<engine::TextureWidget>> cloths;  // the first five are tinted

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void TintCloths(int dress);
};

}  // namespace game
