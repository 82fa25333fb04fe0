#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cassert>

namespace tools::synth {

// Holds at least one sample even for a zero or negative length; 0.09 s gives 3969 samples.
Signal Signal::OneShot(double seconds) {
    return Signal(static_cast<std::size_t>(std::max<std::int64_t>(1, ToSample(seconds))), false);
}

Signal Signal::Loop(std::size_t samples) {
    assert(samples > 0 && "a loop needs at least one sample");
    return Signal(samples, true);
}

float Signal::At(std::int64_t i) const {
    const auto size = static_cast<std::int64_t>(samples_.size());
    if (loop_) {
        // % keeps the sign of the left side, so a negative index needs the size added: with 100
        // samples, -1 stays -1 and then becomes 99.
        i %= size;
        if (i < 0) i += size;
        return samples_[static_cast<std::size_t>(i)];
    }
    if (i < 0 || i >= size) return 0.0f;
    return samples_[static_cast<std::size_t>(i)];
}

void Signal::Add(std::int64_t i, double value) {
    const auto size = static_cast<std::int64_t>(samples_.size());
    if (loop_) {
        i %= size;
        if (i < 0) i += size;
    } else if (i < 0 || i >= size) {
        return;
    }
    samples_[static_cast<std::size_t>(i)] += static_cast<float>(value);
}

// Adds in place, sample by sample, without clipping; the sum can pass 1 until a later normalise
// brings it down.
void Signal::Mix(const Signal& other, double gain) {
    assert(other.Size() == Size() && other.IsLoop() == IsLoop() && "mixing signals of two shapes");
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] += static_cast<float>(gain * other.samples_[i]);
    }
}

double Signal::Peak() const {
    double peak = 0.0;
    for (float s : samples_) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double Signal::Rms() const {
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return samples_.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples_.size()));
}

// Takes the smaller of two gains. With an RMS of 0.05, a peak of 0.5, a target of 0.1 and a cap of
// 0.8, the gains are 2 and 1.6, so 1.6 wins and the RMS ends at 0.08. Silence is left alone, which
// avoids a division by zero.
void Signal::NormaliseLoudness(double rms, double peakCap) {
    const double currentRms = Rms();
    const double currentPeak = Peak();
    if (currentRms <= 0.0 || currentPeak <= 0.0) return;
    Scale(std::min(rms / currentRms, peakCap / currentPeak));
}

void Signal::Scale(double gain) {
    for (float& s : samples_) s = static_cast<float>(s * gain);
}

void Signal::NormalisePeak(double peak) {
    const double current = Peak();
    if (current > 0.0) Scale(peak / current);
}

void Signal::FadeOutTail(double seconds) {
    assert(!loop_ && "a loop has no tail to fade");
    const std::size_t count =
        std::min(samples_.size(), static_cast<std::size_t>(std::max<std::int64_t>(1, ToSample(seconds))));
    const std::size_t first = samples_.size() - count;
    for (std::size_t k = 0; k < count; ++k) {
        const double u = static_cast<double>(k + 1) / static_cast<double>(count);  // 1 on the last
        samples_[first + k] *= static_cast<float>(1.0 - u);
    }
}

// The release starts from held(gate), so a gate that shuts during the attack causes no jump. With
// attack 0.015, decay 0.12, sustain 0.75, release 0.08 and gate 0.16, the level at the gate is
// about 0.82, and halfway through the release about 0.41.
double Adsr::Level(double t, double gate) const {
    const auto held = [this](double s) {
        if (s <= 0.0) return 0.0;
        if (s < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * s / attack);
        return sustain + (1.0 - sustain) * std::exp(-(s - attack) / decay);
    };
    if (t < gate) return held(t);
    if (t >= gate + release) return 0.0;
    const double u = (t - gate) / release;
    return held(gate) * (0.5 + 0.5 * std::cos(std::numbers::pi * u));
}

// Both branches give 1 at the end of the attack, so they join without a step. Zero before the
// start lets callers pass t minus an offset.
double Strike(double t, double attack, double decay) {
    if (t <= 0.0) return 0.0;
    if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    return std::exp(-(t - attack) / decay);
}

// Sums the current strike and the earlier ones still ringing. With period 0.5, attack 0.01 and
// decay 0.1, 1.21 / 0.5 rounds up to 3, so four strikes are added.
double RepeatingStrike(double t, double period, double attack, double decay) {
    double phase = std::fmod(t, period);
    if (phase < 0.0) phase += period;
    // Tails below e^-12 (about -104 dB) are dropped.
    const int strikes = 1 + static_cast<int>(std::ceil((attack + 12.0 * decay) / period));
    double level = 0.0;
    for (int k = 0; k < strikes; ++k) level += Strike(phase + k * period, attack, decay);
    return level;
}

double Oscillator(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            // asin folds the phase into a straight-sided wave within a quarter turn either way,
            // and the factor scales it to 1: a phase of pi/4 gives 0.5.
            return (2.0 / std::numbers::pi) * std::asin(std::sin(phase));
    }
    return 0.0;
}

double Noise::Next() {
    // xorshift64*: fast, and its sequence is fixed by the seed on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t bits = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fill a double exactly; scaling by 2 / 2^53 and subtracting 1 maps them to -1
    // up to just below 1.
    return static_cast<double>(bits >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

Signal NoiseLike(const Signal& shape, std::uint64_t seed) {
    Signal noise = shape.Like();
    Noise source(seed);
    for (std::size_t i = 0; i < noise.Size(); ++i) noise[i] = static_cast<float>(source.Next());
    return noise;
}

namespace {

struct Rbj {
    double cosw, alpha;
};

// w is the angle per sample: 11025 Hz is a quarter of the rate, so w is pi/2, the cosine 0 and
// alpha 1 / (2q). q must not be zero.
Rbj Prepare(double freq, double q) {
    const double w = kTwoPi * freq / kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// Dividing by a0 lets Apply leave out the factor on y. A constant input passes with gain 1.
Biquad Biquad::LowPass(double freq, double q) {
    const auto [cosw, alpha] = Prepare(freq, q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0_ = (1.0 - cosw) / 2.0 / a0;
    f.b1_ = (1.0 - cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * cosw / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

// The b terms sum to zero, so a constant offset is removed.
Biquad Biquad::HighPass(double freq, double q) {
    const auto [cosw, alpha] = Prepare(freq, q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0_ = (1.0 + cosw) / 2.0 / a0;
    f.b1_ = -(1.0 + cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * cosw / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(double freq, double q) {
    const auto [cosw, alpha] = Prepare(freq, q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0_ = alpha / a0;
    f.b1_ = 0.0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2.0 * cosw / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

void Biquad::Apply(Signal& signal) const {
    // The history is local, so one Biquad can filter several signals without one leaking into the
    // next.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const auto step = [&](double x) {
        const double y = b0_ * x + b1_ * x1 + b2_ * x2 - a1_ * y1 - a2_ * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    };
    if (signal.IsLoop()) {
        // Our filters ring for a few milliseconds at most; a full turn settles them for good.
        for (std::size_t i = 0; i < signal.Size(); ++i) step(signal[i]);
    }
    for (std::size_t i = 0; i < signal.Size(); ++i) signal[i] = static_cast<float>(step(signal[i]));
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880. Fractions of a note work too.
double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace tools::synth
