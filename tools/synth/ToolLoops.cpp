// Tool loops for the in-game loop channel. Each lasts two seconds, a whole number of its tool's
// strokes, and every tone in it makes whole cycles per loop, so it repeats without a seam.
#include <cmath>
#include <initializer_list>

#include "tools/synth/Clips.h"

namespace tools::synth::recipes {
namespace {

constexpr std::size_t kLoopSamples = 2 * 44100;
// Levelled by loudness rather than peak, so a clicky tool is as present as a hissing one; a
// little under the music, since it plays for seconds on top of it.
constexpr double kToolRms = 0.08;  // about -22 dBFS
constexpr double kToolPeakCap = 0.7;

Signal Finish(Signal loop) {
    Biquad::HighPass(40.0).Apply(loop);  // no DC or rumble from the thumps
    loop.NormaliseLoudness(kToolRms, kToolPeakCap);
    return loop;
}

double TimeOf(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// Noise through a chain of filters, run round the loop so it is periodic too.
Signal FilteredNoise(const Signal& shape, std::uint64_t seed, std::initializer_list<Biquad> chain) {
    Signal noise = NoiseLike(shape, seed);
    for (const Biquad& filter : chain) filter.Apply(noise);
    noise.NormalisePeak(1.0);
    return noise;
}

}  // namespace

Signal TapeLoop() {
    Signal loop = Signal::Loop(kLoopSamples);
    // Ratchet ticks at 14 a second (3150 samples apart), over a faint whirr of the blade sliding.
    const Signal tick = FilteredNoise(loop, 0x7A9E0001, {Biquad::BandPass(3000.0, 1.2)});
    const Signal whirr = FilteredNoise(loop, 0x7A9E0002, {Biquad::LowPass(900.0), Biquad::HighPass(150.0)});
    constexpr double kTickPeriod = 1.0 / 14.0;
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const double t = TimeOf(i);
        const auto stroke = static_cast<int>(std::floor(t / kTickPeriod));
        // Every other tick a little weaker, like the detents of a real tape.
        const double accent = (stroke % 2 == 0) ? 1.0 : 0.7;
        const double tickLevel = RepeatingStrike(t, kTickPeriod, 0.0005, 0.004);
        loop[i] = static_cast<float>(accent * tickLevel * tick[i] + 0.2 * whirr[i]);
    }
    return Finish(loop);
}

Signal SprayLoop() {
    Signal loop = Signal::Loop(kLoopSamples);
    // A soft hiss with a puff every half second as the pump is squeezed.
    const Signal hiss =
        FilteredNoise(loop, 0x5B7A0001, {Biquad::HighPass(1200.0), Biquad::LowPass(6000.0), Biquad::LowPass(8000.0)});
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const double puff = RepeatingStrike(TimeOf(i), 0.5, 0.03, 0.12);
        loop[i] = static_cast<float>(hiss[i] * (0.3 + 0.7 * puff));
    }
    return Finish(loop);
}

Signal IroningLoop() {
    Signal loop = Signal::Loop(kLoopSamples);
    // A low "shhh" of the iron gliding once each way per second, slowing at each turn, and a
    // puff of steam every two seconds.
    const Signal glide =
        FilteredNoise(loop, 0x1E0B0001, {Biquad::LowPass(700.0), Biquad::HighPass(120.0), Biquad::LowPass(1200.0)});
    const Signal steam = FilteredNoise(loop, 0x1E0B0002, {Biquad::HighPass(2500.0), Biquad::LowPass(7000.0)});
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const double t = TimeOf(i);
        const double sweep = std::sin(std::numbers::pi * t);  // period 1 s
        const double glideLevel = 0.3 + 0.7 * sweep * sweep;
        const double puff = RepeatingStrike(t - 0.3, 2.0, 0.04, 0.22);
        loop[i] = static_cast<float>(glideLevel * glide[i] + 0.35 * puff * steam[i]);
    }
    return Finish(loop);
}

Signal ChalkLoop() {
    Signal loop = Signal::Loop(kLoopSamples);
    // Three strokes a second, each swelling and fading, with a slow random grit riding on them.
    const Signal scratch = FilteredNoise(loop, 0xC4A10001, {Biquad::BandPass(2000.0, 0.9), Biquad::LowPass(5000.0)});
    const Signal grit = FilteredNoise(loop, 0xC4A10002, {Biquad::LowPass(60.0), Biquad::LowPass(60.0)});
    constexpr double kStroke = 1.0 / 3.0;
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const double t = TimeOf(i);
        const auto stroke = static_cast<int>(std::floor(t / kStroke));
        const double shape = std::pow(std::sin(std::numbers::pi * std::fmod(t, kStroke) / kStroke), 2.0);
        // Alternate strokes a little softer: down and up the cloth.
        const double accent = (stroke % 2 == 0) ? 1.0 : 0.75;
        const double texture = 0.6 + 0.4 * std::fabs(grit[i]);
        loop[i] = static_cast<float>(accent * shape * texture * scratch[i]);
    }
    return Finish(loop);
}

Signal ScissorLoop() {
    Signal loop = Signal::Loop(kLoopSamples);
    // Two snips a second: the blades open with a swish, then close on the cloth with a soft crunch
    // and a faint metallic ring.
    const Signal swish = FilteredNoise(loop, 0x5C150001, {Biquad::BandPass(4500.0, 0.9), Biquad::LowPass(8000.0)});
    const Signal snip = FilteredNoise(loop, 0x5C150002, {Biquad::BandPass(3200.0, 1.5)});
    const Signal crunch = FilteredNoise(loop, 0x5C150003, {Biquad::LowPass(1500.0), Biquad::HighPass(200.0)});
    constexpr double kPeriod = 0.5;
    constexpr double kClose = 0.18;
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const double t = TimeOf(i);
        loop[i] = static_cast<float>(0.35 * RepeatingStrike(t, kPeriod, 0.04, 0.05) * swish[i] +
                                     0.6 * RepeatingStrike(t - kClose, kPeriod, 0.002, 0.018) * snip[i] +
                                     0.6 * RepeatingStrike(t - kClose, kPeriod, 0.004, 0.05) * crunch[i]);
    }
    for (int k = 0; k < 4; ++k) {
        AddTone(
            loop, kPeriod * k + kClose, 0.3, [](double) { return 2900.0; },
            [](double t) { return 0.1 * Strike(t, 0.0005, 0.03); }, {{1.0, 1.0}, {1.48, 0.6}});
    }
    Biquad::LowPass(9000.0).Apply(loop);
    return Finish(loop);
}

Signal SewingLoop() {
    Signal loop = Signal::Loop(kLoopSamples);
    // A 90 Hz motor hum that swells with each stitch, a soft needle thump nine times a second and
    // a tiny click as the thread catches.
    constexpr double kStitch = 1.0 / 9.0;
    AddTone(
        loop, 0.0, loop.Seconds(), [](double) { return 90.0; },
        [](double t) { return 0.22 * (1.0 + 0.25 * std::cos(kTwoPi * 9.0 * t)); },
        {{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.15}});
    for (int k = 0; k < 18; ++k) {
        AddTone(
            loop, kStitch * k, 0.1, [](double t) { return 110.0 + 60.0 * std::exp(-t / 0.01); },
            [](double t) { return 0.8 * Strike(t, 0.002, 0.018); }, {{1.0, 1.0}, {2.0, 0.2}});
    }
    const Signal click = FilteredNoise(loop, 0x5E110001, {Biquad::BandPass(2500.0, 1.2)});
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const double level = RepeatingStrike(TimeOf(i) - 0.03, kStitch, 0.0003, 0.002);
        loop[i] += static_cast<float>(0.3 * level * click[i]);
    }
    Biquad::LowPass(6000.0).Apply(loop);
    return Finish(loop);
}

}  // namespace tools::synth::recipes
