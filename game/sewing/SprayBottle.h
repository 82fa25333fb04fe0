#pragma once
// The spraying step, first on the gameplay panel: while the held bottle is over the cloth (a
// node tagged "ShowerBottleL") it sprays, and every physics step of that contact adds 0.002 to
// the alpha of each of the four water dots and to the progress bar's fill, so a dot fades in
// over 500 steps whatever the frame rate. Every dot that passes 0.999 in a step completes the
// step once (four dots together send the bottle to x = -4, one dot ahead to x = -1): the bottle
// is locked and sent off to the left, the iron is shown, the shine burst plays, and 1 s later
// the progress bar is hidden and emptied and the creases' colliders are turned on for the iron.
//
// The bottle always faces the middle of the world (mirrored about y on the right half) and
// sprays from the side that faces it: leftShower on the left half, rightShower on the right,
// exactly while it is held and not yet complete. Press starts the spray sound, release stops
// it; progress survives a release. The hint comes back through TurnGestureOn only while the
// step is idle and water dot 0 is still below 0.999.
#include <string_view>
#include <vector>

#include "game/sewing/ToolStep.h"

namespace engine {
class ParticleEmitter;
class TextureWidget;
}  // namespace engine

namespace game {

class SprayBottle final : public ToolStep {
public:
    static constexpr std::string_view kTypeName = "SprayBottle";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&SprayBottle::TurnGestureOn>);
        d.Method("ShowerFinished", engine::Fn<&SprayBottle::ShowerFinished>);
    }

    static constexpr std::string_view kTargetTag = "ShowerBottleL";
    static constexpr float kStepAmount = 0.002f;   // alpha and fill added per physics step
    static constexpr float kOpaqueAbove = 0.999f;  // a dot this opaque completes the step
    static constexpr float kSentOffBy = 1.0f;      // world units to the left, per completion
    static constexpr float kFinishDelay = 1.0f;    // completion to ShowerFinished

    std::vector<engine::Ref<engine::BoxCollider>> silwats;  // turned on for the iron
    std::vector<engine::Ref<engine::TextureWidget>> waterDots;
    engine::Ref<engine::Node> iron;

private:
    engine::Vec3 otherPos;
    engine::Ref<engine::Node> otherChild;                  // not used by this step
    engine::Ref<engine::TextureWidget> otherChildTexture;  // not used by this step
    bool isTouched = false;                                // held: may spray
    bool secondCheck = false;                              // held, or complete
    bool isCompleted = false;
    int counter = 0;

public:
    engine::Ref<engine::Node> gesture;
    engine::Ref<engine::ParticleEmitter> leftShower;
    engine::Ref<engine::ParticleEmitter> rightShower;
    engine::Ref<engine::Node> progressBar;
    engine::Ref<engine::Node> progressBarFiller;

    void OnPress(bool isPressed) override;
    void TurnGestureOn();
    void OnTriggerStay(engine::BoxCollider& other) override;

protected:
    void Start() override;
    void Update() override;
    void Describe(engine::Describer& d) override;

private:
    void Complete();
    void ShowerFinished();
};

}  // namespace game
