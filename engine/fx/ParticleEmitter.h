#pragma once
// A simple particle emitter simulated by the engine (so headless runs and the renderer agree).
// Stopping emission lets live particles finish their life.
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;  // world units per second
    float age = 0, life = 1;
    float size = 32;  // design pixels
    float spin = 0, angle = 0;
};

void to_json(nlohmann::json& j, const Particle& p);

class ParticleEmitter final : public Widget {
public:
    std::string_view TypeName() const override { return "ParticleEmitter"; }

    std::string texturePath = "FX/Sparkle";
    bool emitting = false;
    float rate = 20;  // particles per second while emitting
    float lifeMin = 0.6f, lifeMax = 1.2f;
    float speedMin = 0.3f, speedMax = 0.9f;  // world units per second
    // Particles leave within spreadDegrees either side of directionDegrees (world, counter-
    // clockwise from +x); the default spread of 180 sends them every way.
    float directionDegrees = 0, spreadDegrees = 180;
    float spinMax = 180;               // degrees per second either way
    float sizeMin = 24, sizeMax = 56;  // design pixels
    float gravity = -0.6f;             // world units per second squared, on y
    Color endColor = {1, 1, 1, 0};
    int maxParticles = 200;

    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    void Emit(int count);  // a burst
    bool IsAlive() const { return emitting || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const std::shared_ptr<const Texture>& texture();

protected:
    void Update() override;
    void Describe(Describer& d) override;

private:
    void Spawn();
    std::vector<Particle> particles_;
    float carry_ = 0;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace engine
