#pragma once
// A young child at the stitching screen, the player its seams are made for. She looks at the
// needle and the lane only every kLookSeconds; when a look finds the needle off the lane's middle
// she taps the arrow on the lane's side, or holds it down while the needle is far off and lets go
// at the first look that no longer finds it so. She never taps more than kMaxTapsPerSecond times a
// second, and one tap or hold in kWrongOneIn goes to the other arrow. She acts only through the
// driver, as a finger would; what she sees is SeamView's, read at her looks and never between.
#include <cstdint>
#include <deque>
#include <random>
#include <string_view>

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace play {

struct SeamOutcome {
    bool won = false;    // the needle reached the end; else it met a side, or the seam never ended
    double seconds = 0;  // game seconds from her first look to the contact
    int taps = 0, holds = 0, wrong = 0;
};

class YoungChild {
public:
    static constexpr double kLookSeconds = 0.7;
    static constexpr int kMaxTapsPerSecond = 3;
    static constexpr int kWrongOneIn = 10;
    // Far off: further from the lane's middle than this share of its half width.
    static constexpr float kFarShare = 0.5f;
    // A seam is over long before this.
    static constexpr double kGiveUpSeconds = 90;

    // `seed` drives her mistakes and when her first look comes.
    YoungChild(engine::Driver& driver, engine::World& world, std::uint64_t seed);

    // Sews the seam of the stitching screen on top until the needle meets a side or the end, and
    // takes her finger off the screen.
    SeamOutcome Sew();

private:
    // Where her finger goes: the arrow toward the lane, or now and then the other one.
    std::string_view Aim(std::string_view toward, SeamOutcome& outcome);
    // Her taps and presses of the last second leave room for another.
    bool MayTouch(double now);

    engine::Driver& driver_;
    engine::World& world_;
    std::mt19937_64 random_;
    std::deque<double> recentTouches_;
};

}  // namespace play
