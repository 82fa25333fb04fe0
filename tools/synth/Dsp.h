#pragma once
// The synth's building blocks: a sample buffer that is either a one-shot or a loop, envelopes,
// oscillators, seeded noise and biquad filters. Times are seconds, frequencies Hz, levels linear.
//
// A loop buffer is periodic: anything written past its end wraps round to its start, and filters
// run round it until they settle. So a loop's last sample leads into its first exactly as any
// sample leads into the next, provided every tone in it makes whole cycles per loop.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tools::synth {

inline constexpr double kRate = 44100.0;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

class Signal {
public:
    static Signal OneShot(double seconds);
    static Signal Loop(std::size_t samples);
    Signal Like() const { return Signal(samples_.size(), loop_); }  // silent, same shape

    std::size_t Size() const { return samples_.size(); }
    bool IsLoop() const { return loop_; }
    double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }

    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    // Reads and mixes at any index: wraps on a loop, reads silence / drops outside a one-shot.
    float At(std::int64_t i) const;
    void Add(std::int64_t i, double value);
    void Mix(const Signal& other, double gain);  // same shape only

    double Peak() const;
    double Rms() const;
    void Scale(double gain);
    void NormalisePeak(double peak);
    // Brings the RMS level to `rms` unless that would push the peak past `peakCap`.
    void NormaliseLoudness(double rms, double peakCap);
    // Ramps the last `seconds` of a one-shot to silence so it can never end on a step.
    void FadeOutTail(double seconds);

    const std::vector<float>& Samples() const { return samples_; }

private:
    Signal(std::size_t samples, bool loop) : samples_(samples, 0.0f), loop_(loop) {}
    std::vector<float> samples_;
    bool loop_ = false;
};

inline std::int64_t ToSample(double seconds) {
    return std::llround(seconds * kRate);
}

// Attack rises along a half cosine, decay falls exponentially (time constant `decay`) to
// `sustain`, the release falls along a half cosine from wherever the note was when its gate shut.
struct Adsr {
    double attack = 0.01;
    double decay = 0.2;
    double sustain = 0.7;
    double release = 0.15;

    double Level(double t, double gate) const;
    double Length(double gate) const { return gate + release; }
};

// A percussive envelope: half-cosine attack, then exponential decay with time constant `decay`.
double Strike(double t, double attack, double decay);
// Strike repeated every `period` seconds, earlier strikes' tails included, so it is periodic and
// continuous everywhere.
double RepeatingStrike(double t, double period, double attack, double decay);

enum class Wave { Sine, Triangle };
double Oscillator(Wave wave, double phase);

struct Partial {
    double ratio = 1.0;  // of the fundamental
    double gain = 1.0;
    double decay = 0.0;  // extra exponential decay time constant in s; 0 keeps it steady
    Wave wave = Wave::Sine;
};

// Adds a tone of `length` seconds starting at `start`: partials at freq(t) times their ratios,
// phases accumulated so glides and vibrato stay smooth, shaped by amp(t) (t from the start).
template <class Freq, class Amp>
void AddTone(Signal& out, double start, double length, Freq freq, Amp amp, const std::vector<Partial>& partials) {
    const std::int64_t first = ToSample(start);
    const std::int64_t count = ToSample(length);
    std::vector<double> phases(partials.size(), 0.0);
    for (std::int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double f = freq(t);
        double value = 0.0;
        std::size_t k = 0;
        for (const Partial& p : partials) {
            double g = p.gain;
            if (p.decay > 0.0) g *= std::exp(-t / p.decay);
            value += g * Oscillator(p.wave, phases[k]);
            phases[k] += kTwoPi * f * p.ratio / kRate;
            if (phases[k] >= kTwoPi) phases[k] -= kTwoPi;
            ++k;
        }
        out.Add(first + n, value * amp(t));
    }
}

// White noise in [-1, 1] from a fixed seed, so every build writes the same files.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    double Next();

private:
    std::uint64_t state_;
};
Signal NoiseLike(const Signal& shape, std::uint64_t seed);

// RBJ biquad. Filtering a loop runs once round it first so the state it starts with is the state
// it ends with.
class Biquad {
public:
    static Biquad LowPass(double freq, double q = std::numbers::sqrt2 / 2.0);
    static Biquad HighPass(double freq, double q = std::numbers::sqrt2 / 2.0);
    static Biquad BandPass(double freq, double q);  // 0 dB at the centre

    void Apply(Signal& signal) const;

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
};

double MidiToHz(double midi);

}  // namespace tools::synth
