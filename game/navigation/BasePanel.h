#pragma once
// Base of every screen and pop-up: the navigation state it serves and whether it is drawn over
// the current screen (a pop-up, which keeps the screen below alive) or replaces it. A panel that
// has to react to being shown does so when it starts: in template mode each showing is a fresh
// copy.
#include <string_view>

#include "engine/core/Component.h"
#include "game/navigation/GameState.h"

namespace game {

class BasePanel : public engine::Component {
public:
    std::string_view TypeName() const override { return "BasePanel"; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("BackBtnPressed", engine::Fn<&BasePanel::BackBtnPressed>);
    }

    GameState state = GameState::MainMenu;
    bool isPopup = false;

    // Back to the state below; a panel's back button may be bound to it.
    virtual void BackBtnPressed();

protected:
    // Derived panels describe their own fields and then call this.
    void Describe(engine::Describer& d) override;
};

}  // namespace game
