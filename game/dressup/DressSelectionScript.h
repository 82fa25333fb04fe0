#pragma once
// The dress selection screen (state DressSelection): the dress grid alone with its next button,
// reached from the measurement screen's skip button and returned to from the final photo to
// make the next dress. Each showing brings the grid's lock marks up to date and shows the dress
// the next button will sew; no ad, no analytics.
#include <string_view>

#include "game/dressup/DressGridPanel.h"

namespace game {

class DressSelectionScript final : public DressGridPanel {
public:
    static constexpr std::string_view kTypeName = "DressSelectionScript";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void Start() override {
        InitializeDressArray();
        ShowChosenDress();
    }
};

}  // namespace game
