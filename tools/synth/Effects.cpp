// One-shot effects: short, soft and finished well before the next tap could come.
#include <cmath>

#include "tools/synth/Clips.h"

namespace tools::synth::recipes {
namespace {

constexpr double kEffectPeak = 0.7;  // about -3 dBFS

Signal Finish(Signal clip, double peak = kEffectPeak) {
    clip.FadeOutTail(0.005);
    clip.NormalisePeak(peak);
    return clip;
}

const auto kSteady = [](double f) { return [f](double) { return f; }; };

// A soft bell: a sine with two inharmonic partials that die away faster than it does.
void Bell(Signal& out, double start, double freq, double gain, double decay) {
    AddTone(out, start, 8.0 * decay, kSteady(freq), [=](double t) { return gain * Strike(t, 0.002, decay); },
            {{1.0, 1.0}, {2.76, 0.3, decay * 0.3}, {5.4, 0.1, decay * 0.12}});
}

}  // namespace

Signal ButtonClick() {
    Signal clip = Signal::OneShot(0.09);
    // A falling pop: pitch drops fast from about an octave up, like a bubble bursting.
    AddTone(
        clip, 0.0, 0.09, [](double t) { return 520.0 + 700.0 * std::exp(-t / 0.012); },
        [](double t) { return Strike(t, 0.0015, 0.018); }, {{1.0, 1.0}, {2.0, 0.15, 0.01}});
    return Finish(clip, 0.6);
}

Signal Button2Click() {
    Signal clip = Signal::OneShot(0.2);
    // A rising bloop, then a smaller one a fifth above: reads as "picked!".
    const auto bloop = [&](double start, double low, double high, double gain) {
        AddTone(
            clip, start, 0.2 - start, [=](double t) { return low + (high - low) * (1.0 - std::exp(-t / 0.025)); },
            [=](double t) { return gain * Strike(t, 0.003, 0.035); }, {{1.0, 1.0}, {2.0, 0.1}});
    };
    bloop(0.0, 480.0, 1050.0, 1.0);
    bloop(0.055, 720.0, 1575.0, 0.4);
    return Finish(clip, 0.6);
}

Signal GameOver() {
    Signal clip = Signal::OneShot(0.95);
    // "Uh-oh": a note and a softer one a minor third lower that droops and wobbles a little.
    const Adsr env{0.015, 0.12, 0.75, 0.08};
    const std::vector<Partial> voice{{1.0, 1.0, 0.0, Wave::Triangle}, {2.0, 0.12}};
    const double uh = MidiToHz(76);  // E5
    const double oh = MidiToHz(73);  // C#5
    AddTone(
        clip, 0.0, env.Length(0.16), kSteady(uh), [&](double t) { return env.Level(t, 0.16); }, voice);
    AddTone(
        clip, 0.26, env.Length(0.5),
        [=](double t) {
            const double droop = std::pow(2.0, -0.6 / 12.0 * std::min(1.0, t / 0.5));
            return oh * droop * (1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.2));
        },
        [&](double t) { return 0.85 * env.Level(t, 0.5); }, voice);
    Biquad::LowPass(2500.0).Apply(clip);
    return Finish(clip, 0.45);  // a steady tone sounds loud: kept level with the clicks
}

Signal NeedleWarning() {
    Signal clip = Signal::OneShot(0.42);
    // "Whoa-whoa": a bright note and one a fourth below, twice, each with a quick wobble; light
    // and short, so it says "careful" rather than "lost".
    const Adsr env{0.008, 0.04, 0.7, 0.03};
    const std::vector<Partial> voice{{1.0, 1.0, 0.0, Wave::Triangle}, {2.0, 0.1}};
    const double notes[] = {MidiToHz(81), MidiToHz(76), MidiToHz(81), MidiToHz(76)};  // A5 E5 A5 E5
    for (int i = 0; i < 4; ++i) {
        const double f = notes[i];
        AddTone(
            clip, 0.1 * i, env.Length(0.07), [=](double t) { return f * (1.0 + 0.025 * std::sin(kTwoPi * 18.0 * t)); },
            [&](double t) { return (i < 2 ? 1.0 : 0.8) * env.Level(t, 0.07); }, voice);
    }
    Biquad::LowPass(3500.0).Apply(clip);
    return Finish(clip, 0.45);  // kept level with the clicks, under the game-over sound
}

Signal FinalFanfare() {
    Signal clip = Signal::OneShot(2.3);
    const std::vector<Partial> horn{{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.15}, {4.0, 0.05}};
    const Adsr shortNote{0.01, 0.08, 0.6, 0.06};
    const Adsr longNote{0.02, 0.4, 0.7, 0.6};
    // C5 E5 G5 up to a held C6 over a C major chord: "ta-da!".
    const int arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        const double f = MidiToHz(arpeggio[i]);
        AddTone(
            clip, 0.12 * i, shortNote.Length(0.1), kSteady(f), [&](double t) { return 0.8 * shortNote.Level(t, 0.1); },
            horn);
    }
    const double hold = 0.36;
    const double top = MidiToHz(84);
    AddTone(
        clip, hold, longNote.Length(1.0),
        [=](double t) { return top * (1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.4)); },
        [&](double t) { return longNote.Level(t, 1.0); }, horn);
    const Adsr pad{0.04, 0.5, 0.8, 0.6};
    for (int midi : {48, 60, 64, 67}) {
        AddTone(clip, hold, pad.Length(1.0), kSteady(MidiToHz(midi)), [&](double t) { return 0.3 * pad.Level(t, 1.0); },
                {{1.0, 1.0, 0.0, Wave::Triangle}});
    }
    // A little sparkle on top once the chord has landed.
    Bell(clip, hold + 0.15, MidiToHz(88), 0.18, 0.25);
    Bell(clip, hold + 0.27, MidiToHz(91), 0.16, 0.25);
    Bell(clip, hold + 0.39, MidiToHz(96), 0.14, 0.3);
    Biquad::LowPass(6000.0).Apply(clip);
    return Finish(clip);
}

Signal CameraShutter() {
    Signal clip = Signal::OneShot(0.22);
    Signal bright = NoiseLike(clip, 0xC0FFEE01);
    Biquad::BandPass(2600.0, 0.9).Apply(bright);
    Signal dull = NoiseLike(clip, 0xC0FFEE02);
    Biquad::BandPass(1500.0, 1.1).Apply(dull);
    // Shutter opens (brighter click), then closes (duller, slightly longer click).
    for (std::size_t i = 0; i < clip.Size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        clip[i] = static_cast<float>(bright[i] * Strike(t - 0.004, 0.0005, 0.006) +
                                     0.8 * dull[i] * Strike(t - 0.075, 0.0006, 0.01));
    }
    for (double start : {0.004, 0.075}) {
        AddTone(
            clip, start, 0.08, [](double t) { return 260.0 - 80.0 * std::min(1.0, t / 0.03); },
            [](double t) { return 0.25 * Strike(t, 0.001, 0.012); }, {{1.0, 1.0}});
    }
    Biquad::LowPass(7000.0).Apply(clip);
    return Finish(clip, 0.6);
}

Signal DailyBonus() {
    Signal clip = Signal::OneShot(1.6);
    // G major arpeggio of bells climbing, then two faint twinkles above it.
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) Bell(clip, 0.09 * i, MidiToHz(notes[i]), 0.8 + 0.05 * i, 0.3);
    Bell(clip, 0.45, MidiToHz(95), 0.2, 0.2);
    Bell(clip, 0.58, MidiToHz(98), 0.15, 0.2);
    Biquad::LowPass(7000.0).Apply(clip);
    return Finish(clip);
}

Signal Giggle() {
    Signal clip = Signal::OneShot(0.62);
    // "Hee-hee-hee-hee": five quick syllables of a small voice, each a breathy tone that bends
    // down, the run falling and slowing like a laugh that runs out of breath.
    struct Syllable {
        double start, length, pitch, gain;
    };
    const Syllable run[] = {{0.0, 0.075, 980, 0.9},
                            {0.1, 0.07, 1040, 1.0},
                            {0.195, 0.07, 930, 0.9},
                            {0.29, 0.075, 860, 0.75},
                            {0.395, 0.11, 780, 0.6}};
    const std::vector<Partial> voice{{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.25}, {4.0, 0.1}};
    Signal breath = NoiseLike(clip, 0x61661E01);
    Biquad::BandPass(3200.0, 1.2).Apply(breath);
    for (const Syllable& s : run) {
        const auto envelope = [s](double t) {
            const double attack = std::min(1.0, t / 0.012);
            const double fall = std::max(0.0, 1.0 - t / s.length);
            return s.gain * attack * fall * fall;
        };
        AddTone(
            clip, s.start, s.length,
            [s](double t) { return s.pitch * (1.0 - 0.9 * t) * (1.0 + 0.02 * std::sin(kTwoPi * 28.0 * t)); }, envelope,
            voice);
        for (std::int64_t n = 0; n < ToSample(s.length); ++n) {
            const std::int64_t i = ToSample(s.start) + n;
            clip.Add(i, 0.35 * breath.At(i) * envelope(static_cast<double>(n) / kRate));
        }
    }
    // A child's "ee": a bright formant over a soft low one.
    Signal bright = clip;
    Biquad::BandPass(2900.0, 1.5).Apply(bright);
    Biquad::LowPass(1800.0).Apply(clip);
    clip.Mix(bright, 0.8);
    return Finish(clip, 0.6);
}

Signal SurpriseCall() {
    Signal clip = Signal::OneShot(0.9);
    // Two soft knocks from inside the box (a low thump with a woody click on it), then a bright
    // fifth that rises into a bell: "knock knock, ta-ding!".
    Signal wood = NoiseLike(clip, 0x5B0C0A11);
    Biquad::BandPass(1100.0, 2.0).Apply(wood);
    for (double start : {0.0, 0.14}) {
        AddTone(
            clip, start, 0.12, [](double t) { return 180.0 - 60.0 * std::min(1.0, t / 0.05); },
            [](double t) { return 0.9 * Strike(t, 0.002, 0.03); }, {{1.0, 1.0}, {2.0, 0.2}});
        for (std::int64_t n = 0; n < ToSample(0.05); ++n) {
            const std::int64_t i = ToSample(start) + n;
            clip.Add(i, 0.5 * wood.At(i) * Strike(static_cast<double>(n) / kRate, 0.001, 0.008));
        }
    }
    Bell(clip, 0.32, MidiToHz(79), 0.7, 0.12);  // G5
    Bell(clip, 0.42, MidiToHz(86), 0.9, 0.3);   // D6
    Biquad::LowPass(7000.0).Apply(clip);
    return Finish(clip, 0.6);
}

}  // namespace tools::synth::recipes
