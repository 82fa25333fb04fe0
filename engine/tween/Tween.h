#pragma once
// Tweens drive one property from `from` to `to` over `duration` seconds after `delay`, shaped by a
// curve. Enabling a tween plays it; a one-shot tween disables itself at the end and then calls
// its finished handlers. A node may carry several tweens of one kind; GetComponents keeps their
// order (index 0, 1, 2 ...).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Binding.h"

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
    float factor_ = 0;
    int direction_ = 1;
    float delayLeft_ = 0;
    bool started_ = false;
};

class TweenPosition final : public Tween {
public:
    std::string_view TypeName() const override { return "TweenPosition"; }
    Vec3 from, to;
    bool worldSpace = false;
    // Drives the node's first position tween (adding one if needed) from where the node is now to
    // `position` over `seconds`, and plays it.
    static TweenPosition& Begin(Node& node, float seconds, Vec3 position, bool worldSpace);

protected:
    void Apply(float t) override;
    void Describe(Describer& d) override;
};

class TweenScale final : public Tween {
public:
    std::string_view TypeName() const override { return "TweenScale"; }
    Vec3 from = Vec3::One(), to = Vec3::One();
    static TweenScale& Begin(Node& node, float seconds, Vec3 scale);

protected:
    void Apply(float t) override;
    void Describe(Describer& d) override;
};

// Drives the alpha of the node's widgets, or the node's opacity when it has none.
class TweenAlpha final : public Tween {
public:
    std::string_view TypeName() const override { return "TweenAlpha"; }
    float from = 1, to = 1;
    static TweenAlpha& Begin(Node& node, float seconds, float alpha);

protected:
    void Apply(float t) override;
    void Describe(Describer& d) override;
};

// Local Euler angles in degrees, interpolated component-wise (so 0 to 360 turns once).
class TweenRotation final : public Tween {
public:
    std::string_view TypeName() const override { return "TweenRotation"; }
    Vec3 from, to;

protected:
    void Apply(float t) override;
    void Describe(Describer& d) override;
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
