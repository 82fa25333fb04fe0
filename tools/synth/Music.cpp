// Background music: short tunes written as note strings, rendered as loops. A loop lasts a whole
// number of bars at a tempo whose eighth note is a whole number of samples, and notes ringing past
// the end wrap round onto the start, so the tune repeats without a seam.
//
// Note strings: "E5:2" is E in octave 5 for two eighths, "F#4:1", "Bb3:4", "R:2" a rest; "|" marks
// a bar line and is checked against the bar length. Chord strings: "C:8", "Am:4", "R:2".
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/Clips.h"

namespace tools::synth::recipes {
namespace {

constexpr double kMusicPeak = 0.6;

struct Voice {
    std::vector<Partial> partials;
    Adsr env;
    double gain = 1.0;
    double legato = 0.9;  // fraction of a note's written length its gate stays open
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
};

struct Event {
    std::vector<int> midi;  // empty for a rest
    int start = 0;          // eighths from the loop start
    int length = 0;         // eighths
};

struct Song {
    const char* name;
    int bpm;
    int eighthsPerBar;
    int bars;
    std::string_view melody;
    std::string_view bass;
    std::string_view chords;
    std::string_view shaker;  // one bar over its eighths: '.' nothing, 'x' soft, 'X' accent
    Voice melodyVoice;
    Voice bassVoice;
    Voice chordVoice;
    int echoEighths = 0;  // a soft repeat of the melody, 0 for none
    double echoGain = 0.0;
};

// Tunes are data compiled in: a malformed one is our mistake, caught the first time it is built.
[[noreturn]] void BadTune(const Song& song, std::string_view what, std::string_view token) {
    std::fprintf(stderr, "velmira_synth: %s: %.*s '%.*s'\n", song.name, static_cast<int>(what.size()), what.data(),
                 static_cast<int>(token.size()), token.data());
    std::abort();
}

int PitchClass(const Song& song, std::string_view token, std::size_t& pos) {
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pos >= token.size() || token[pos] < 'A' || token[pos] > 'G') BadTune(song, "bad note", token);
    int pc = kNatural[token[pos] - 'A'];
    ++pos;
    if (pos < token.size() && token[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < token.size() && token[pos] == 'b') {
        --pc;
        ++pos;
    }
    return pc;  // Cb and B# step outside 0..11 so the octave stays right
}

// Root position triad with its root between G3 and F#4, where a soft pad sits under the tune.
std::vector<int> Triad(const Song& song, std::string_view token) {
    std::size_t pos = 0;
    const int pc = (PitchClass(song, token, pos) + 12) % 12;
    const bool minor = token.substr(pos) == "m";
    if (!minor && pos != token.size()) BadTune(song, "bad chord", token);
    const int root = pc <= 6 ? 60 + pc : 48 + pc;
    return {root, root + (minor ? 3 : 4), root + 7};
}

std::vector<int> Note(const Song& song, std::string_view token) {
    std::size_t pos = 0;
    const int pc = PitchClass(song, token, pos);
    if (pos + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[pos]))) {
        BadTune(song, "bad octave", token);
    }
    return {12 * (token[pos] - '0' + 1) + pc};
}

std::vector<Event> Parse(const Song& song, std::string_view text, bool chords) {
    std::vector<Event> events;
    int at = 0;
    int barStart = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        if (token == "|") {
            if (at - barStart != song.eighthsPerBar) BadTune(song, "bar of the wrong length before", token);
            barStart = at;
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) BadTune(song, "missing length", token);
        const std::string_view pitch = token.substr(0, colon);
        const int length = std::atoi(std::string(token.substr(colon + 1)).c_str());
        if (length <= 0) BadTune(song, "bad length", token);
        Event event;
        if (pitch != "R") event.midi = chords ? Triad(song, pitch) : Note(song, pitch);
        event.start = at;
        event.length = length;
        events.push_back(event);
        at += length;
    }
    if (at - barStart != song.eighthsPerBar || at != song.eighthsPerBar * song.bars) {
        BadTune(song, "tune of the wrong length", text.substr(0, 0));
    }
    return events;
}

void Play(Signal& out, const Voice& voice, const std::vector<Event>& events, double eighth, double offsetEighths,
          double gain) {
    for (const Event& event : events) {
        const double gate = event.length * eighth * voice.legato;
        for (int midi : event.midi) {
            const double f0 = MidiToHz(midi);
            AddTone(
                out, (event.start + offsetEighths) * eighth, voice.env.Length(gate),
                [&](double t) {
                    const double fadeIn = std::min(1.0, t / 0.3);  // vibrato only on held notes
                    return f0 * (1.0 + voice.vibratoDepth * fadeIn * std::sin(kTwoPi * voice.vibratoHz * t));
                },
                [&](double t) { return gain * voice.gain * voice.env.Level(t, gate); }, voice.partials);
        }
    }
}

Signal Render(const Song& song) {
    const double samplesPerEighth = kRate * 30.0 / song.bpm;
    if (samplesPerEighth != std::floor(samplesPerEighth)) BadTune(song, "tempo off the sample grid", "");
    const auto eighths = static_cast<std::size_t>(song.eighthsPerBar * song.bars);
    Signal loop = Signal::Loop(eighths * static_cast<std::size_t>(samplesPerEighth));
    const double eighth = 30.0 / song.bpm;

    const std::vector<Event> melody = Parse(song, song.melody, false);
    Play(loop, song.melodyVoice, melody, eighth, 0.0, 1.0);
    if (song.echoEighths > 0) Play(loop, song.melodyVoice, melody, eighth, song.echoEighths, song.echoGain);
    Play(loop, song.bassVoice, Parse(song, song.bass, false), eighth, 0.0, 1.0);
    Play(loop, song.chordVoice, Parse(song, song.chords, true), eighth, 0.0, 1.0);

    if (!song.shaker.empty()) {
        if (static_cast<int>(song.shaker.size()) != song.eighthsPerBar) BadTune(song, "shaker bar", song.shaker);
        Signal shaker = NoiseLike(loop, 0x5A4E0001);
        Biquad::HighPass(5000.0).Apply(shaker);
        Biquad::LowPass(10000.0).Apply(shaker);
        Signal hits = loop.Like();
        for (std::size_t k = 0; k < eighths; ++k) {
            const char beat = song.shaker[k % song.shaker.size()];
            if (beat == '.') continue;
            const double gain = beat == 'X' ? 0.09 : 0.05;
            const auto start = static_cast<std::int64_t>(k * static_cast<std::size_t>(samplesPerEighth));
            for (std::int64_t n = 0; n < ToSample(0.12); ++n) {
                hits.Add(start + n, gain * Strike(static_cast<double>(n) / kRate, 0.002, 0.02) * shaker.At(start + n));
            }
        }
        loop.Mix(hits, 1.0);
    }
    loop.NormalisePeak(kMusicPeak);
    return loop;
}

const Voice kFlute{{{1.0, 1.0}, {2.0, 0.22}, {3.0, 0.07}}, {0.012, 0.25, 0.55, 0.12}, 0.5, 0.9, 5.0, 0.003};
const Voice kMusicBox{{{1.0, 1.0}, {2.0, 0.3, 0.25}, {4.0, 0.08, 0.08}}, {0.003, 0.35, 0.2, 0.3}, 0.55, 0.95};
const Voice kBass{{{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.06}}, {0.01, 0.35, 0.55, 0.1}, 0.4, 0.85};
const Voice kPad{{{1.0, 1.0, 0.0, Wave::Triangle}}, {0.12, 0.8, 0.8, 0.35}, 0.09, 0.98};
const Voice kStab{{{1.0, 1.0, 0.0, Wave::Triangle}, {2.0, 0.12}}, {0.006, 0.12, 0.35, 0.12}, 0.1, 0.8};

}  // namespace

Signal MenuMusic() {
    // C major at 120 bpm, eight bars (16 s), with a soft dotted-eighth echo on the tune.
    return Render(Song{"MenuMusic", 120, 8, 8,
                       "E5:2 G5:2 E5:2 C5:2 | C5:2 E5:2 A5:3 G5:1 | F5:2 A5:2 G5:2 F5:2 | D5:3 E5:1 D5:2 B4:2 | "
                       "E5:2 G5:2 C6:2 G5:2 | A5:2 G5:2 E5:2 C5:2 | D5:2 F5:2 G5:2 B4:2 | C5:6 R:2",
                       "C3:4 G2:4 | A2:4 E2:4 | F2:4 C3:4 | G2:4 D3:4 | C3:4 G2:4 | A2:4 E2:4 | D3:4 G2:4 | C3:4 "
                       "G2:4",
                       "C:8 | Am:8 | F:8 | G:8 | C:8 | Am:8 | Dm:4 G:4 | C:8", "", kFlute, kBass, kPad, 3, 0.22});
}

Signal GameMusic() {
    // G major at 126 bpm, eight bars (about 15 s), bouncing bass and a light shaker.
    return Render(Song{"GameMusic", 126, 8, 8,
                       "G4:1 B4:1 D5:2 B4:1 D5:1 G5:2 | E5:2 D5:1 C5:1 E5:2 C5:2 | D5:1 F#5:1 A5:2 F#5:2 D5:2 | "
                       "G5:3 D5:1 B4:4 | B4:1 D5:1 G5:2 E5:2 D5:2 | C5:1 E5:1 G5:2 E5:1 D5:1 C5:2 | "
                       "D5:2 F#5:2 A5:2 F#5:2 | G5:4 D5:2 B4:2",
                       "G2:2 D3:2 G2:2 D3:2 | C3:2 G2:2 C3:2 G2:2 | D3:2 A2:2 D3:2 A2:2 | G2:2 D3:2 G2:2 B2:2 | "
                       "E2:2 B2:2 E2:2 B2:2 | C3:2 G2:2 C3:2 G2:2 | D3:2 A2:2 D3:2 F#2:2 | G2:2 D3:2 G2:2 D3:2",
                       "G:8 | C:8 | D:8 | G:8 | Em:8 | C:8 | D:8 | G:8", ".x.X.x.X", kFlute, kBass, kPad});
}

Signal EndGameMusic() {
    // A C major waltz at 120 bpm, eight bars of three (12 s): music box over oom-pah-pah.
    return Render(Song{"EndGameMusic", 120, 6, 8,
                       "C5:2 E5:2 G5:2 | D5:2 G5:2 B5:2 | C6:3 B5:1 A5:2 | F5:4 A5:2 | "
                       "G5:2 E5:2 C5:2 | D5:2 G5:2 F5:2 | F5:2 E5:2 D5:2 | D5:4 B4:2",
                       "C3:6 | G2:6 | A2:6 | F2:6 | C3:6 | G2:6 | D3:6 | G2:6",
                       "R:2 C:2 C:2 | R:2 G:2 G:2 | R:2 Am:2 Am:2 | R:2 F:2 F:2 | "
                       "R:2 C:2 C:2 | R:2 G:2 G:2 | R:2 Dm:2 Dm:2 | R:2 G:2 G:2",
                       "", kMusicBox, kBass, kStab, 0, 0.0});
}

}  // namespace tools::synth::recipes
