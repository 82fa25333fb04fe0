#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Log.h"
#include "engine/ui/Widget.h"

namespace engine {

void Button::Start() {
    restScale_ = node().localScale;
}

void Button::SetIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    // Like the toolkit's buttons: a disabled button cannot be touched at all.
    if (auto* collider = node().GetComponent<BoxCollider>()) collider->SetEnabled(enabled);
    ShowSprite(enabled ? normalSprite : (disabledSprite.empty() ? normalSprite : disabledSprite));
}

void Button::ShowSprite(const std::string& name) {
    if (SpriteWidget* widget = target.get(); widget && !name.empty() && widget->spriteName() != name)
        widget->SetSpriteName(name);
}

void Button::OnPress(bool pressed) {
    // A release always lets go, so a button disabled while held does not stay swollen.
    const bool usable = isEnabled_ && isActiveAndEnabled();
    if (pressed && !usable) return;
    Node* sink = sinking.get();
    if (pressed && !pressed_) {
        restScale_ = node().localScale;
        if (sink) {
            sinkingRest_ = sink->localPosition;
            sink->localPosition = sinkingRest_ + sinkOffset;
        }
    }
    if (pressed_ && !pressed) {
        node().localScale = restScale_;
        if (sink) sink->localPosition = sinkingRest_;
    }
    const bool wentDown = pressed && !pressed_;
    pressed_ = pressed;
    if (pressed) node().localScale = restScale_ * pressedScale;
    if (usable) ShowSprite(pressed ? (pressedSprite.empty() ? normalSprite : pressedSprite) : normalSprite);
    if (wentDown && Repeats()) {
        untilRepeat_ = repeatDelaySeconds > 0 ? repeatDelaySeconds : repeatEverySeconds;
        Act();
    }
}

void Button::Update() {
    if (!pressed_ || !Repeats()) return;
    untilRepeat_ -= world().time().unscaledDeltaTime;
    // At most one action a frame: a long frame does not fire a burst.
    if (untilRepeat_ > 0) return;
    untilRepeat_ = std::max(untilRepeat_ + repeatEverySeconds, 0.0f);
    Act();
}

void Button::OnClick() {
    if (Repeats()) return;  // it acted when the finger went down
    Act();
}

void Button::Act() {
    if (!isEnabled_ || !isActiveAndEnabled()) return;
    // Copy: a handler may destroy this button's panel (and this list) while we walk it.
    std::vector<Binding> bindings = onClick;
    for (auto& b : bindings)
        if (!b.Run()) log().Warning("Button " + node().name() + ": handler " + std::string(b.method) + " is gone");
}

bool Button::BindsHandler(std::string_view method, std::string_view argument) const {
    for (auto& b : onClick)
        if (b.method == method && (argument.empty() || b.argument == argument)) return true;
    return false;
}

void Button::Describe(Describer& d) {
    d.Field("isEnabled", isEnabled_);
    d.Field("normalSprite", normalSprite);
    d.Field("pressedScale", pressedScale);
}

}  // namespace engine
