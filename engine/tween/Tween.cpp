#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
// Four pieces of one parabola, shifted to touch 1 where they meet; the later three dip to 0.75,
// 0.9375 and 0.984375 in between.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Curve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Curve::Linear:
            return t;
        case Curve::EaseIn:
            return t * t;
        case Curve::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Curve::EaseInOut:
            return t * t * (3 - 2 * t);
        case Curve::BounceIn:
            return 1 - BounceOut(1 - t);
        case Curve::BounceOut:
            return BounceOut(t);
        case Curve::BackOut: {
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

// The factor is kept, so a tween reversed at 0.4 runs back from 0.4. An enabled tween gets
// OnEnable directly, to load the delay again.
void Tween::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    started_ = false;
    if (enabled())
        OnEnable();
    else
        SetEnabled(true);
}

void Tween::ResetToBeginning() {
    started_ = false;
    factor_ = direction_ < 0 ? 1.0f : 0.0f;
    ApplyFactor();
}

void Tween::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    ApplyFactor();
}

void Tween::OnEnable() {
    // A tween disabled during its delay and enabled again waits out the remainder, since started_
    // is still set.
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
}

void Tween::ApplyFactor() {
    const float value = Evaluate(curve, factor_);
    Apply(steps > 0 ? std::round(value * static_cast<float>(steps)) / static_cast<float>(steps) : value);
}

void Tween::Update() {
    float dt = ignoreTimeScale ? world().time().unscaledDeltaTime : world().time().deltaTime;
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    float step = duration > 0 ? dt / duration : 1.0f;
    factor_ += direction_ * step;
    bool finished = false;
    switch (style) {
        case TweenStyle::Once:
            // Finished only at the end it moves toward: a frame that takes no time (a window's
            // first) leaves a tween at its start, and it must still play.
            if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
                factor_ = std::clamp(factor_, 0.0f, 1.0f);
                finished = true;
            }
            break;
        case TweenStyle::Loop:
            if (factor_ > 1) factor_ -= std::floor(factor_);
            if (factor_ < 0) factor_ += std::ceil(-factor_);
            break;
        case TweenStyle::PingPong:
            if (factor_ > 1) {
                factor_ = 2 - factor_;
                direction_ = -1;
            } else if (factor_ < 0) {
                factor_ = -factor_;
                direction_ = 1;
            }
            break;
    }
    ApplyFactor();
    if (finished) {
        SetEnabled(false);
        auto callbacks = onFinished;
        for (auto& f : callbacks)
            if (f) f();
        auto calls = onFinishedCalls;
        for (auto& b : calls) b.Run();
    }
}

void Tween::Describe(Describer& d) {
    d.Field("duration", duration);
    d.Field("delay", delay);
    d.Field("factor", factor_);
    d.Field("group", group);
    d.Field("steps", steps);
}

TweenPosition& TweenPosition::Begin(Node& node, float seconds, Vec3 position, bool worldSpace) {
    // The space first: restarting applies the start at once.
    TweenPosition* existing = node.GetComponent<TweenPosition>();
    (existing ? *existing : node.AddComponent<TweenPosition>()).worldSpace = worldSpace;
    // The start is read in the space set above, so applying it leaves the node where it stands.
    return Restart<TweenPosition>(node, seconds, worldSpace ? node.position() : node.localPosition, position);
}

void TweenPosition::Apply(float t) {
    Vec3 p = Vec3::Lerp(from, to, t);
    if (worldSpace)
        node().SetPosition(p);
    else
        node().localPosition = p;
}

void TweenPosition::Describe(Describer& d) {
    ValueTween::Describe(d);
    d.Field("worldSpace", worldSpace);
}

// A reused tween keeps its curve, time setting and finished handlers, because Restart does not
// touch them.
TweenScale& TweenScale::Begin(Node& node, float seconds, Vec3 scale) {
    return Restart<TweenScale>(node, seconds, node.localScale, scale);
}

void TweenScale::Apply(float t) {
    node().localScale = Vec3::Lerp(from, to, t);
}

TweenAlpha& TweenAlpha::Begin(Node& node, float seconds, float alpha) {
    // The start comes from the first widget alone, while Apply sets all the node's widgets, so
    // differing alphas are levelled at once.
    Widget* widget = node.GetComponent<Widget>();
    return Restart<TweenAlpha>(node, seconds, widget ? widget->alpha() : node.opacity, alpha);
}

void TweenAlpha::Apply(float t) {
    float a = from + (to - from) * t;
    auto widgets = node().GetComponents<Widget>();
    if (widgets.empty()) {
        node().opacity = a;
        return;
    }
    for (Widget* w : widgets) w->SetAlpha(a);
}

void TweenRotation::Apply(float t) {
    node().SetLocalEulerAngles(Vec3::Lerp(from, to, t));
}

MoveTo& MoveTo::Begin(Node& node, Vec3 worldPoint, float seconds, Curve curve) {
    // Earlier moves go first, or two of them would write the same position.
    for (MoveTo* old : node.GetComponents<MoveTo>()) old->Destroy();
    MoveTo& move = node.AddComponent<MoveTo>();
    move.from_ = node.position();
    move.to_ = worldPoint;
    move.seconds_ = seconds;
    move.curve_ = curve;
    return move;
}

void MoveTo::Update() {
    elapsed_ += world().time().deltaTime;
    // Capped at 1 so that a long frame lands exactly on the target; zero seconds arrives on the
    // first update.
    float t = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
    node().SetPosition(Vec3::Lerp(from_, to_, Evaluate(curve_, t)));
    if (t >= 1) {
        // Taken out of the component before Destroy, so the handler runs from a local and may
        // itself begin another move on this node.
        auto arrived = std::move(onArrived);
        onArrived = nullptr;
        Destroy();
        if (arrived) arrived();
    }
}

void MoveTo::Describe(Describer& d) {
    d.Field("to", to_);
    d.Field("seconds", seconds_);
}

}  // namespace engine
