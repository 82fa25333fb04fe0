#pragma once
// The ironing step, second on the gameplay panel: the spray bottle shows the iron when it
// completes, and 1 s after the iron's first frame its ToolController (off in the scene) is
// enabled, so it glides back to its resting place only from then. While the held iron is over
// the cloth (a node tagged "ShowerBottleL") it steams, and every physics step of that contact
// takes 0.002 from the alpha of each of the four creases and adds 0.002 to the progress bar's
// fill. Every crease that falls below 0.001 in a step completes the step once: the iron is
// locked and sent off to the left, the chalk box is shown, the shine burst plays, and 1 s later
// the progress bar is hidden. Press starts the ironing sound; release stops steam and sound.
// The iron dries the spray's water as it smooths the creases: the water dots fade by the same
// amount each step (they complete nothing), and what is left of them goes at the completion, so
// the cloth is clean for the chalk.
#include <string_view>
#include <vector>

#include "game/sewing/ToolStep.h"

namespace engine {
class ParticleEmitter;
class TextureWidget;
}  // namespace engine

namespace game {

class Ironing final : public ToolStep {
public:
    static constexpr std::string_view kTypeName = "Ironing";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&Ironing::TurnGestureOn>);
        d.Method("OnControllerAble", engine::Fn<&Ironing::OnControllerAble>);
        d.Method("OnIroningFinished", engine::Fn<&Ironing::OnIroningFinished>);
    }

    static constexpr std::string_view kTargetTag = "ShowerBottleL";
    static constexpr float kStepAmount = 0.002f;     // alpha taken and fill added per physics step
    static constexpr float kGoneBelow = 0.001f;      // a crease this faint completes the step
    static constexpr float kSentOffBy = 1.0f;        // world units to the left, per completion
    static constexpr float kControllerDelay = 1.0f;  // first frame to OnControllerAble
    static constexpr float kFinishDelay = 1.0f;      // completion to OnIroningFinished

    engine::Ref<engine::Node> chalkBox;
    std::vector<engine::Ref<engine::TextureWidget>> silwats;    // the creases, fading out
    std::vector<engine::Ref<engine::TextureWidget>> waterDots;  // the spray's water, dried with them

private:
    engine::Vec3 otherPos;
    engine::Ref<engine::Node> otherChild;             // not used by this step
    engine::Ref<engine::TextureWidget> otherTexture;  // not used by this step
    bool isTouchedIron = false;                       // held: may iron
    int ironingCounter = 0;                           // not used by this step

public:
    engine::Ref<engine::Node> gesture;
    engine::Ref<engine::ParticleEmitter> smoke;

private:
    bool isTableCheck = false;  // not used by this step

public:
    engine::Ref<engine::Node> progressBar;
    engine::Ref<engine::Node> progressBarFiller;

private:
    bool isCompleted = false;
    bool secondCheck = false;  // held

public:
    void OnPress(bool isPressed) override;
    void TurnGestureOn();
    void OnControllerAble();
    void OnTriggerStay(engine::BoxCollider& other) override;

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void Complete();
    void OnIroningFinished();
};

}  // namespace game
