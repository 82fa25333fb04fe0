#pragma once
// A button: on click, while enabled, calls each bound handler by name with its argument
// (for example OnButtonClicked with "3"). Swaps the sprite of its target widget between the
// normal, hover, pressed and disabled names, and swells a little while pressed.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SpriteWidget;

struct Binding {
    Ref<Component> target;
    std::string method;
    std::string argument;
};

class Button final : public Component {
public:
    std::string_view TypeName() const override { return "Button"; }

    std::vector<Binding> onClick;
    Ref<SpriteWidget> target;  // the picture whose sprite follows the state (optional)
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    float pressedScale = 1.08f;

    bool isEnabled() const { return isEnabled_; }
    // A disabled button shows its disabled sprite and ignores clicks.
    void SetIsEnabled(bool enabled);

    void OnPress(bool pressed) override;
    void OnClick() override;

    // Adds a binding to a method of a component (usually on the panel that owns the button).
    Button& Bind(Component& handler, std::string method, std::string argument = {});
    bool BindsHandler(std::string_view method, std::string_view argument = {}) const;

protected:
    void Describe(Describer& d) override;
    void Start() override;

private:
    void ShowSprite(const std::string& name);
    bool isEnabled_ = true;
    Vec3 restScale_ = Vec3::One();
    bool pressed_ = false;
};

}  // namespace engine
