#pragma once
// Tweens drive one property from `from` to `to` over `duration` seconds after `delay`, shaped by a
// curve. Enabling a tween plays it; a one-shot tween disables itself at the end and then calls
// its finished handlers. A node may carry several tweens of one kind; GetComponents keeps their
// order (index 0, 1, 2 ...).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

enum class Curve { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut, BackOut };
enum class TweenStyle { Once, Loop, PingPong };

float Evaluate(Curve curve, float t);

class Tween : public Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    Curve curve = Curve::Linear;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = true;  // toolkit tweens run on real time unless told otherwise
    int group = 0;                // for playing a set of tweens together
    // More than 0: the curve's value moves in this many equal steps, so a scale tween shows a few
    // exact sizes, each drawn from a raster made once, rather than a new size every frame.
    int steps = 0;

    std::vector<std::function<void()>> onFinished;
    std::vector<Binding> onFinishedCalls;  // described methods, called after onFinished

    // Plays toward `to` (forward) or toward `from` (reverse) from the current factor.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the beginning of the current direction, applied at once; does not start playing.
    void ResetToBeginning();
    // Jumps to a factor (0 = from, 1 = to) and applies it.
    void Sample(float factor);
    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0; }

protected:
    virtual void Apply(float curvedFactor) = 0;
    void Describe(Describer& d) override;
    void OnEnable() override;
    void Update() override;

private:
    void ApplyFactor();
    float factor_ = 0;
    int direction_ = 1;
    float delayLeft_ = 0;
    bool started_ = false;
};

// A tween of one value of type V, between `from` and `to`.
template <class V>
class ValueTween : public Tween {
public:
    V from{}, to{};

protected:
    ValueTween(V start, V end) : from(start), to(end) {}
    void Describe(Describer& d) override {
        Tween::Describe(d);
        d.Field("from", from);
        d.Field("to", to);
    }
    // Drives the node's first tween of kind T (adding one if needed) from `start` to `end` over
    // `seconds` from its beginning, once; zero seconds or less applies the end at once.
    template <class T>
    static T& Restart(Node& node, float seconds, V start, V end) {
        T* tween = node.GetComponent<T>();
        if (!tween) tween = &node.AddComponent<T>();
        tween->from = start;
        tween->to = end;
        tween->duration = seconds;
        tween->delay = 0;
        tween->style = TweenStyle::Once;
        tween->PlayForward();
        tween->ResetToBeginning();
        if (seconds <= 0) {
            tween->Sample(1);
            tween->SetEnabled(false);
        }
        return *tween;
    }
};

class TweenPosition final : public ValueTween<Vec3> {
public:
    TweenPosition() : ValueTween({}, {}) {}
    std::string_view TypeName() const override { return "TweenPosition"; }
    bool worldSpace = false;
    // Drives the node's first position tween (adding one if needed) from where the node is now to
    // `position` over `seconds`, and plays it.
    static TweenPosition& Begin(Node& node, float seconds, Vec3 position, bool worldSpace);

protected:
    void Apply(float t) override;
    void Describe(Describer& d) override;
};

class TweenScale final : public ValueTween<Vec3> {
public:
    TweenScale() : ValueTween(Vec3::One(), Vec3::One()) {}
    std::string_view TypeName() const override { return "TweenScale"; }
    static TweenScale& Begin(Node& node, float seconds, Vec3 scale);

protected:
    void Apply(float t) override;
};

// Drives the alpha of the node's widgets, or the node's opacity when it has none.
class TweenAlpha final : public ValueTween<float> {
public:
    TweenAlpha() : ValueTween(1, 1) {}
    std::string_view TypeName() const override { return "TweenAlpha"; }
    static TweenAlpha& Begin(Node& node, float seconds, float alpha);

protected:
    void Apply(float t) override;
};

// Local Euler angles in degrees, interpolated component-wise (so 0 to 360 turns once).
class TweenRotation final : public ValueTween<Vec3> {
public:
    TweenRotation() : ValueTween({}, {}) {}
    std::string_view TypeName() const override { return "TweenRotation"; }

protected:
    void Apply(float t) override;
};

// A one-shot move of a node to a world point over game seconds; removes itself when done.
class MoveTo final : public Component {
public:
    std::string_view TypeName() const override { return "MoveTo"; }
    static MoveTo& Begin(Node& node, Vec3 worldPoint, float seconds, Curve curve = Curve::EaseInOut);
    std::function<void()> onArrived;

protected:
    void Update() override;
    void Describe(Describer& d) override;

private:
    Vec3 from_, to_;
    float seconds_ = 1, elapsed_ = 0;
    Curve curve_ = Curve::EaseInOut;
};

}  // namespace engine
