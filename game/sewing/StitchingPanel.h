#pragma once
// The sewing-machine set-up screen (state StitchingPanel), pushed 1.5 s after the last cut. The
// child builds the machine up with three pieces (StitchMachine, MachineCloth, MachineThread);
// the thread's hand-over pushes the stitching screen. When it starts the banner shows, the cloth
// takes the chosen dress's colour or fabric, the thread its colour, and the screen view is logged.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class TextureWidget;
}

namespace game {

class StitchingPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "StitchingPanel";
    std::string_view TypeName() const override { return kTypeName; }

    static constexpr std::string_view kScreenName = "Sewing Machine SetUp Screen";

    std::vector<engine::Ref<engine::TextureWidget>>
        objectsOnScreen;                    // the cloth in her fabric, then the thread in its colour
    std::vector<engine::Color> clothColor;  // by dressSelectionIndex

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;
};

}  // namespace game
