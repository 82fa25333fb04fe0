#pragma once
// The game-wide burst of sparkles with a sound, played at moments of success. Its node carries
// a particle emitter and an audio source set up in the scene. A burst lasts 1 s of game time
// (a pause lengthens it); particles already in the air then live out their life.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace game {

class EmitShineParticles final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "EmitShineParticles";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("EmitTheParticles", engine::Fn<&EmitShineParticles::EmitTheParticles>);
        d.Method("StopEmittingParticles", engine::Fn<&EmitShineParticles::StopEmittingParticles>);
    }

    static constexpr float kBurstSeconds = 1.0f;

    // The world's registered burst (it registers on its first frame), else the first found.
    static EmitShineParticles* Instance(engine::World& world);

    void EmitTheParticles();
    void StopEmittingParticles();

    // Bursts played since the component was made; whoever reacts to one (the girl's smile)
    // compares it with the count it saw last.
    int bursts() const { return bursts_; }

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    int bursts_ = 0;
};

}  // namespace game
