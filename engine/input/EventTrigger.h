#pragma once
// Calls described methods when its node is pressed or released: how the scene binds a press on
// a picture (the cloth under the needle) to a handler that is not a button's click.
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace engine {

class EventTrigger final : public Component {
public:
    std::string_view TypeName() const override { return "EventTrigger"; }

    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;

    void OnPress(bool pressed) override;

protected:
    void Describe(Describer& d) override;
};

}  // namespace engine
