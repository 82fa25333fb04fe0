#include "game/rewards/EmitShineParticles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"

namespace game {
namespace {

engine::Ref<EmitShineParticles>& Registered() {
    static engine::Ref<EmitShineParticles> registered;
    return registered;
}

}  // namespace

EmitShineParticles* EmitShineParticles::Instance(engine::World& world) {
    EmitShineParticles* registered = Registered().get();
    if (registered && &registered->world() == &world) return registered;
    EmitShineParticles* found = world.FindObjectOfType<EmitShineParticles>();
    Registered() = found;
    return found;
}

void EmitShineParticles::SetInstance(EmitShineParticles* component) { Registered() = component; }

void EmitShineParticles::Start() { SetInstance(this); }

void EmitShineParticles::EmitTheParticles() {
    if (auto* emitter = GetComponent<engine::ParticleEmitter>()) emitter->Play();
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    Invoke("StopEmittingParticles", kBurstSeconds);
}

void EmitShineParticles::StopEmittingParticles() {
    if (auto* emitter = GetComponent<engine::ParticleEmitter>()) emitter->Stop();
}

void EmitShineParticles::Describe(engine::Describer& d) {
    d.Method("EmitTheParticles", &EmitShineParticles::EmitTheParticles);
    d.Method("StopEmittingParticles", &EmitShineParticles::StopEmittingParticles);
    d.fields().emplace("emitting", [this] {
        auto* emitter = GetComponent<engine::ParticleEmitter>();
        return nlohmann::json(emitter && emitter->emitting);
    });
}

}  // namespace game
