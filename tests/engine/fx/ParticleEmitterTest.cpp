#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/ParticleEmitter.h"
#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

// A shower sprays one way: every drop leaves within the spread of the emitter's direction.
TEST_F(WorldTest, ParticlesLeaveWithinTheSpreadOfTheirDirection) {
    auto& shower = world.CreateNode("shower").AddComponent<engine::ParticleEmitter>();
    shower.directionDegrees = 200;
    shower.spreadDegrees = 10;
    shower.gravity = 0;
    shower.Emit(50);
    ASSERT_EQ(shower.particles().size(), 50u);
    for (const engine::Particle& p : shower.particles()) {
        const float degrees = std::atan2(p.velocity.y, p.velocity.x) * engine::kRadToDeg + 360.0f;
        EXPECT_NEAR(degrees, 200.0f, 10.0f + 1e-3f);
    }
}

}  // namespace
}  // namespace enginetest
