#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/services/Random.h"

namespace engine {

const std::shared_ptr<const Texture>& ParticleEmitter::texture() {
    if (!texture_ && !texturePath.empty()) texture_ = services().resources->LoadTexture(texturePath);
    return texture_;
}

void ParticleEmitter::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& random = *services().random;
    const float angle = (directionDegrees + random.Range(-spreadDegrees, spreadDegrees)) * kDegToRad;
    float speed = random.Range(speedMin, speedMax);
    Particle p;
    p.position = node().position();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.life = random.Range(lifeMin, lifeMax);
    p.size = random.Range(sizeMin, sizeMax);
    p.spin = random.Range(-spinMax, spinMax);
    particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Update() {
    float dt = world().time().deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
        particles_.end());
    if (emitting) {
        carry_ += rate * dt;
        while (carry_ >= 1) {
            carry_ -= 1;
            Spawn();
        }
    } else {
        carry_ = 0;
    }
}

void ParticleEmitter::Describe(Describer& d) {
    Widget::Describe(d);
    d.Field("emitting", emitting);
    d.Field("rate", rate);
    d.Field("liveParticles", particles_);
}

void to_json(nlohmann::json& j, const Particle& p) {
    j = {{"age", p.age}, {"life", p.life}};
}

}  // namespace engine
