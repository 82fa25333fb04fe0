#pragma once
// The World's clocks. Game time is scaled by timeScale (0 pauses it); unscaled time is not.
#include <cstdint>

namespace engine {

struct Time {
    double time = 0;          // game seconds since start (scaled)
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // this frame, scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;  // game time of the current/last physics step
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;       // true while FixedUpdate and contacts run
    int maxFixedStepsPerFrame = 8;  // keeps a long stall from spiralling
};

}  // namespace engine
