#pragma once
// Puts the widget of its node (or, with none, its particle emitter) at a chosen place in the
// drawing order: every frame its depth becomes renderQueue, so a change shows on the next frame.
// A widget's depth is its own, so nothing shared is copied to change it. A node without a
// widget is left alone.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Widget;
}

namespace game {

class SetRenderQueue final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SetRenderQueue";
    std::string_view TypeName() const override { return kTypeName; }

    int renderQueue = 0;

protected:
    void Start() override;
    void Update() override;
    void Describe(engine::Describer& d) override;

private:
    engine::Ref<engine::Widget> ren;
};

}  // namespace game
