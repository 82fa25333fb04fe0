#pragma once
// Runs its calls when its own node is hidden: SetActive(false) on that node itself. A parent
// hidden or a screen taken down does not count, so a scene can follow a step that hides its
// tool once the step is done.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class OnHidden final : public Component {
public:
    std::string_view TypeName() const override { return "OnHidden"; }

    std::vector<std::function<void()>> calls;

protected:
    void OnDisable() override;
};

}  // namespace engine
