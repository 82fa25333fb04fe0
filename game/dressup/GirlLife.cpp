#include "game/dressup/GirlLife.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/DragObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Widget.h"
#include "game/rewards/EmitShineParticles.h"

namespace game {
namespace {

// Below this (world units, about a third of a design pixel) her eyes are back at rest.
constexpr float kAtRest = 0.0006f;

// A face picture waits drawn clear rather than hidden, so it is rasterised with the rest of the
// screen's first frame and a blink never stalls a frame to make its picture.
void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (!node) return;
    if (auto* picture = node->GetComponent<engine::Widget>()) picture->SetAlpha(shown ? 1.0f : 0.0f);
}

void Place(const engine::Ref<engine::Node>& node, engine::Vec3 rest, engine::Vec2 offset) {
    if (node) node->localPosition = rest + engine::Vec3{offset.x, offset.y, 0};
}

}  // namespace

void GirlLife::Start() {
    for (const engine::Ref<engine::Node>* eyes : {&eyesOpen, &eyesClosed, &eyesHappy})
        if (*eyes) {
            eyesRest_ = (*eyes)->localPosition;
            break;
        }
    // Bursts before she came on screen are not hers to smile at.
    if (EmitShineParticles* shine = EmitShineParticles::Instance(world())) {
        shine_ = shine;
        seenBursts_ = shine->bursts();
    }
    // One draw from the game's seeded numbers, then her own: how often she blinks must not
    // change what the game draws next (which stitching pattern comes), which would make a run
    // at a window's frame rate differ from the same run headless.
    if (engine::Random* random = services().random)
        random_.Seed(static_cast<std::uint64_t>(random->Range(0, std::numeric_limits<int>::max())));
    untilBlink_ = NextBlinkGap();
    Show();
}

float GirlLife::NextBlinkGap() {
    return random_.Range(kBlinkGapMin, kBlinkGapMax);
}

void GirlLife::Update() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;  // paused: she holds as she is, and a burst waits for time to run
    posing_ = std::any_of(poseCues.begin(), poseCues.end(),
                          [](const engine::Ref<engine::Node>& cue) { return cue && cue->activeInHierarchy(); });
    CountBursts();
    smileLeft_ = std::max(0.0f, smileLeft_ - dt);
    giggleLeft_ = std::max(0.0f, giggleLeft_ - dt);
    Blink(dt);
    Look(dt);
    Show();
}

void GirlLife::CountBursts() {
    if (!shine_) {
        // The burst registers itself on its first frame, which may come after hers.
        EmitShineParticles* shine = world().FindService<EmitShineParticles>();
        if (!shine) return;
        shine_ = shine;
        seenBursts_ = shine->bursts();
        return;
    }
    if (shine_->bursts() == seenBursts_) return;
    seenBursts_ = shine_->bursts();
    smileLeft_ = kSmileSeconds;
    ++smiles_;
}

void GirlLife::Blink(float dt) {
    if (posing_) {
        blinkLeft_ = 0;  // eyes open for the picture; the blink due comes once it is taken
        untilBlink_ = std::max(0.0f, untilBlink_ - dt);
        return;
    }
    blinkLeft_ = std::max(0.0f, blinkLeft_ - dt);
    untilBlink_ -= dt;
    if (untilBlink_ > 0) return;
    blinkLeft_ = kBlinkSeconds;
    ++blinks_;
    const bool pair = !doubled_ && random_.Value() < kDoubleBlinkChance;
    doubled_ = pair;
    untilBlink_ = kBlinkSeconds + (pair ? kDoubleBlinkGap : NextBlinkGap());
}

const engine::Node* GirlLife::HeldTool() const {
    const engine::Input& input = world().input();
    const engine::Node* pressed = input.pressed();
    if (!input.pointerDown() || !pressed) return nullptr;
    const auto* drag = pressed->GetComponent<engine::DragObject>();
    if (!drag || !drag->enabled()) return nullptr;
    return drag->target ? drag->target.get() : pressed;
}

void GirlLife::Look(float dt) {
    engine::Vec2 want;
    const engine::Node* tool = posing_ ? nullptr : HeldTool();
    if (tool) {
        const engine::Vec3 eyes = node().LocalToWorld().Point(eyesRest_);
        const engine::Vec3 at = tool->position();
        const engine::Vec2 d = {at.x - eyes.x, at.y - eyes.y};
        const float distance = std::hypot(d.x, d.y);
        if (distance <= lookRadius && distance > 0) want = {d.x / distance * lookReach.x, d.y / distance * lookReach.y};
    }
    look_ = look_ + (want - look_) * std::min(1.0f, dt * kLookRate);
    if (std::hypot(look_.x - want.x, look_.y - want.y) < kAtRest) look_ = want;
}

void GirlLife::Show() const {
    const bool happy = giggleLeft_ > 0;
    const bool closed = !happy && blinkLeft_ > 0;
    SetShown(eyesHappy, happy);
    SetShown(eyesClosed, closed);
    SetShown(eyesOpen, !happy && !closed);
    for (const engine::Ref<engine::Node>* eyes : {&eyesOpen, &eyesClosed, &eyesHappy}) Place(*eyes, eyesRest_, look_);
    SetShown(smileWide, smiling());
}

bool GirlLife::Shows(const engine::Ref<engine::Node>& face) {
    const engine::Widget* picture = face ? face->GetComponent<engine::Widget>() : nullptr;
    return picture && face->activeInHierarchy() && picture->isActiveAndEnabled() && picture->alpha() > 0;
}

void GirlLife::OnClick() {
    if (world().time().timeScale > 0) Giggle();
}

void GirlLife::Giggle() {
    giggleLeft_ = kGiggleSeconds;
    ++giggles_;
    if (auto* voice = GetComponent<engine::AudioSource>(); voice && giggleSound) {
        voice->clip = giggleSound;
        voice->loop = false;
        voice->Play();  // a second tap starts the giggle again
    }
    Show();
}

void GirlLife::Describe(engine::Describer& d) {
    d.fields().emplace("blinks", [this] { return nlohmann::json(blinks_); });
    d.fields().emplace("smiles", [this] { return nlohmann::json(smiles_); });
    d.fields().emplace("giggles", [this] { return nlohmann::json(giggles_); });
    d.fields().emplace("blinking", [this] { return nlohmann::json(blinking()); });
    d.fields().emplace("smiling", [this] { return nlohmann::json(smiling()); });
    d.fields().emplace("look", [this] { return nlohmann::json(look_); });
    d.Field("lookRadius", lookRadius);
}

}  // namespace game
