#pragma once
// The girl alive, on her picture's node: she blinks every few seconds at a varied pace, smiles
// wide at every shine burst, looks toward a tool a child holds near her and giggles when tapped.
// All of it runs on game time: a paused game (time scale 0) holds her as she is, a burst during
// the pause makes her smile once time runs again, and a tap during it does nothing.
//
// The scene gives her small pictures on her face, each on a node of its own with a picture
// widget (her eyes are not painted on her picture); any may be missing. They are small and only
// move or swap, so on a renderer without a graphics card she costs a few small copies when
// something changes. One not in use is drawn clear, not hidden (see Shows).
// While a pose cue is shown (the photo's logo, the shared picture's ribbon) she holds still with
// her eyes open and her widest smile, so no picture of her catches a blink.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"

namespace game {

class EmitShineParticles;

class GirlLife final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GirlLife";
    std::string_view TypeName() const override { return kTypeName; }

    // Game seconds. A gap is drawn anew after every blink, the first one too, so she blinks
    // within kBlinkGapMax of coming on screen; now and then a second blink follows at once.
    static constexpr float kBlinkSeconds = 0.12f;
    static constexpr float kBlinkGapMin = 1.8f;
    static constexpr float kBlinkGapMax = 5.0f;
    static constexpr float kDoubleBlinkChance = 0.2f;
    static constexpr float kDoubleBlinkGap = 0.16f;
    static constexpr float kSmileSeconds = 1.6f;
    static constexpr float kGiggleSeconds = 0.8f;
    // Share of the way to where she wants to look that her eyes cover in a second.
    static constexpr float kLookRate = 14.0f;

    engine::Ref<engine::Node> eyesOpen;    // her eyes, moved toward what she looks at
    engine::Ref<engine::Node> eyesClosed;  // a blink; moved with her eyes
    engine::Ref<engine::Node> eyesHappy;   // squeezed shut while she giggles; moved with her eyes
    engine::Ref<engine::Node> smileWide;   // covers her painted smile
    std::vector<engine::Ref<engine::Node>> poseCues;
    // Played on the audio source of her node when she is tapped.
    std::shared_ptr<const engine::AudioClip> giggleSound;
    // World units: how far her eyes move at most, across and up or down, and how near her eyes a
    // held tool must be for her to look at it.
    engine::Vec2 lookReach = {0.011f, 0.007f};
    float lookRadius = 1.4f;

    int blinks() const { return blinks_; }
    int smiles() const { return smiles_; }
    int giggles() const { return giggles_; }
    bool blinking() const { return blinkLeft_ > 0; }
    bool smiling() const { return smileLeft_ > 0 || giggleLeft_ > 0 || posing_; }
    bool giggling() const { return giggleLeft_ > 0; }
    // Where her eyes stand from their place at rest, in world units.
    engine::Vec2 look() const { return look_; }
    // Whether one of her face pictures shows now.
    static bool Shows(const engine::Ref<engine::Node>& face);

    // What a tap on her does: a giggle with its sound, her eyes squeezed and her smile wide.
    void Giggle();

protected:
    void Start() override;
    void Update() override;
    void OnClick() override;
    void Describe(engine::Describer& d) override;

private:
    float NextBlinkGap();
    void CountBursts();
    void Blink(float dt);
    void Look(float dt);
    void Show() const;
    // The node of the tool a child's finger holds; none when no tool is held.
    const engine::Node* HeldTool() const;

    engine::Random random_;  // seeded from the game's numbers when she starts
    engine::Ref<EmitShineParticles> shine_;
    int seenBursts_ = 0;
    int blinks_ = 0, smiles_ = 0, giggles_ = 0;
    float untilBlink_ = 0;
    float blinkLeft_ = 0;
    bool doubled_ = false;  // this blink was the second of a pair: the next gap is a full one
    float smileLeft_ = 0;
    float giggleLeft_ = 0;
    bool posing_ = false;
    engine::Vec3 eyesRest_;
    engine::Vec2 look_;
};

}  // namespace game
