#pragma once
// A button: on click, while enabled, calls each bound handler with its argument (for example
// OnButtonClicked with "3"); the driver finds a button by its handlers' described names. Swaps
// the sprite of its target widget between the normal, hover, pressed and disabled names, and
// swells a little while pressed.
//
// A repeating button (repeatEverySeconds > 0) acts when the finger goes down instead of on the
// click, and again every repeatEverySeconds of real time while it stays down, the first repeat
// after repeatDelaySeconds: one tap is one action, a hold a steady train of them.
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace engine {

class SpriteWidget;

class Button final : public Component {
public:
    std::string_view TypeName() const override { return "Button"; }

    std::vector<Binding> onClick;
    Ref<SpriteWidget> target;  // the picture whose sprite follows the state (optional)
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    float pressedScale = 1.08f;
    float repeatEverySeconds = 0;  // 0: acts on the click only
    float repeatDelaySeconds = 0;
    // A part that sinks with a pressed face (an icon or label), moved by sinkOffset while pressed.
    Ref<Node> sinking;
    Vec3 sinkOffset;

    bool isEnabled() const { return isEnabled_; }
    // A disabled button shows its disabled sprite and ignores clicks.
    void SetIsEnabled(bool enabled);

    void OnPress(bool pressed) override;
    void OnClick() override;

    // Adds a handler: a described method of a component (usually the panel that owns the button).
    template <auto Fn>
    Button& Bind(MethodClass<Fn>& handler, std::string argument = {}) {
        onClick.push_back(engine::Bind<Fn>(handler, std::move(argument)));
        return *this;
    }
    bool BindsHandler(std::string_view method, std::string_view argument = {}) const;

protected:
    void Describe(Describer& d) override;
    void Start() override;
    void Update() override;  // a held repeating button's train; none while hidden or disabled

private:
    void ShowSprite(const std::string& name);
    void Act();
    bool Repeats() const { return repeatEverySeconds > 0; }
    bool isEnabled_ = true;
    Vec3 restScale_ = Vec3::One();
    Vec3 sinkingRest_;
    bool pressed_ = false;
    float untilRepeat_ = 0;  // real seconds until the next action of a held repeating button
};

}  // namespace engine
