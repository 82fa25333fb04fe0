#include "game/rewards/EmitShineParticles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"

namespace game {

EmitShineParticles* EmitShineParticles::Instance(engine::World& world) {
    return world.LocateService<EmitShineParticles>();
}

void EmitShineParticles::Start() {
    world().RegisterService<EmitShineParticles>(*this);
}

void EmitShineParticles::EmitTheParticles() {
    // Counts calls, including those on a node without an emitter or a sound source, as both are
    // optional.
    ++bursts_;
    if (auto* emitter = GetComponent<engine::ParticleEmitter>()) emitter->Play();
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    Invoke<&EmitShineParticles::StopEmittingParticles>(kBurstSeconds);
}

void EmitShineParticles::StopEmittingParticles() {
    // Stops the emitter alone; the sound is left to play out.
    if (auto* emitter = GetComponent<engine::ParticleEmitter>()) emitter->Stop();
}

void EmitShineParticles::Describe(engine::Describer& d) {
    DescribeMethods(d);
    d.fields().emplace("emitting", [this] {
        auto* emitter = GetComponent<engine::ParticleEmitter>();
        return nlohmann::json(emitter && emitter->emitting);
    });
}

}  // namespace game
