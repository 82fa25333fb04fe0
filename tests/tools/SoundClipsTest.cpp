// Checks every generated clip as the game will load it: decoded by SDL, of a length that suits
// its kind, audible but never clipping, and free of clicks where playback starts, stops or wraps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "scene/SoundManifest.h"

namespace scene::sounds {
// Failure messages name the clip rather than dumping its bytes.
void PrintTo(const ClipInfo& clip, std::ostream* os) {
    *os << clip.name;
}
}  // namespace scene::sounds

namespace {

using scene::sounds::ClipInfo;
using scene::sounds::ClipKind;
using scene::sounds::kClips;

constexpr double kLsb = 1.0 / 32768.0;

struct Pcm {
    int rate = 0;
    int channels = 0;
    SDL_AudioFormat format = 0;
    std::vector<double> samples;  // -1..1

    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

std::filesystem::path FileOf(const ClipInfo& clip) {
    return std::filesystem::path(VELMIRA_GENERATED_ASSET_DIR) / scene::sounds::kSoundFolder /
           scene::sounds::WavFileName(clip);
}

// Nullopt when SDL cannot decode the file; the reason goes to the test log.
std::optional<Pcm> Decode(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes) == nullptr) {
        ADD_FAILURE() << "SDL_LoadWAV(" << file << "): " << SDL_GetError();
        return std::nullopt;
    }
    Pcm pcm;
    pcm.rate = spec.freq;
    pcm.channels = spec.channels;
    pcm.format = spec.format;
    if (spec.format == AUDIO_S16LSB) {
        pcm.samples.resize(bytes / 2);
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
            std::int16_t value = 0;
            std::memcpy(&value, buffer + 2 * i, 2);  // little-endian host, as on our targets
            pcm.samples[i] = value / 32768.0;
        }
    }
    SDL_FreeWAV(buffer);
    return pcm;
}

double Peak(const std::vector<double>& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

double Rms(const std::vector<double>& s) {
    double sum = 0.0;
    for (double v : s) sum += v * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

// Mean size of a sample-to-sample step over `window` samples either side of the wrap point.
double TypicalStepAroundSeam(const std::vector<double>& s, std::size_t window) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = s.size() - window; i + 1 < s.size(); ++i, ++count) {
        sum += std::fabs(s[i + 1] - s[i]);
    }
    for (std::size_t i = 0; i + 1 < window; ++i, ++count) sum += std::fabs(s[i + 1] - s[i]);
    return sum / static_cast<double>(count);
}

class SoundClipTest : public ::testing::TestWithParam<ClipInfo> {
protected:
    void SetUp() override {
        const ClipInfo& clip = GetParam();
        const std::filesystem::path file = FileOf(clip);
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file << " was not generated";
        pcm_ = Decode(file);
        ASSERT_TRUE(pcm_.has_value());
        ASSERT_EQ(pcm_->format, AUDIO_S16LSB) << "16-bit PCM expected";
        ASSERT_FALSE(pcm_->samples.empty());
    }

    std::optional<Pcm> pcm_;
};

TEST_P(SoundClipTest, DecodesAsMonoAtTheGameRate) {
    EXPECT_EQ(pcm_->rate, scene::sounds::kSampleRate);
    EXPECT_EQ(pcm_->channels, 1);
}

TEST_P(SoundClipTest, LengthSuitsItsKind) {
    const double seconds = pcm_->Seconds();
    switch (GetParam().kind) {
        case ClipKind::Effect:  // done before the child's next tap
            EXPECT_GE(seconds, 0.03);
            EXPECT_LE(seconds, 3.0);
            break;
        case ClipKind::ToolLoop:  // long enough not to drone, short enough to stay small
            EXPECT_GE(seconds, 0.5);
            EXPECT_LE(seconds, 8.0);
            break;
        case ClipKind::Music:  // a tune, not a jingle
            EXPECT_GE(seconds, 4.0);
            EXPECT_LE(seconds, 20.0);
            break;
    }
}

TEST_P(SoundClipTest, IsAudibleButNeverClips) {
    const double peak = Peak(pcm_->samples);
    EXPECT_LT(peak, 0.9) << "headroom lost";
    EXPECT_GT(peak, 0.1) << "nearly silent";
    EXPECT_GT(Rms(pcm_->samples), 0.01) << "nearly silent";
}

TEST_P(SoundClipTest, LoopFlagFollowsKind) {
    const ClipInfo& clip = GetParam();
    EXPECT_EQ(clip.loops, clip.kind != ClipKind::Effect) << "music and tool sounds repeat, effects play once";
}

TEST_P(SoundClipTest, NoClickWhereItStartsStopsOrWraps) {
    const std::vector<double>& s = pcm_->samples;
    if (!GetParam().loops) {
        EXPECT_LT(std::fabs(s.front()), 0.01) << "starts on a step";
        EXPECT_LT(std::fabs(s.back()), 0.01) << "stops on a step";
        return;
    }
    // A loop wraps from its last sample to its first: that jump must look like any other step
    // nearby. Four times the mean step lets a smooth seam through with room to spare while a loop
    // cut at an arbitrary point fails for every tonal clip.
    const double seam = std::fabs(s.front() - s.back());
    const double typical = TypicalStepAroundSeam(s, 256);
    EXPECT_LE(seam, 4.0 * typical + 2.0 * kLsb) << "seam jump " << seam << " against a typical step of " << typical;
}

std::string ParamName(const ::testing::TestParamInfo<ClipInfo>& info) {
    return std::string(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Manifest, SoundClipTest, ::testing::ValuesIn(kClips), ParamName);

TEST(SoundManifestTest, NamesAreUniqueUpperCamelCaseAndFindable) {
    std::set<std::string_view> names;
    for (const ClipInfo& clip : kClips) {
        EXPECT_TRUE(names.insert(clip.name).second) << "duplicate " << clip.name;
        ASSERT_FALSE(clip.name.empty());
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(clip.name.front()))) << clip.name;
        EXPECT_TRUE(std::all_of(clip.name.begin(), clip.name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        })) << clip.name;
        EXPECT_FALSE(clip.description.empty()) << clip.name;
        EXPECT_EQ(scene::sounds::FindClip(clip.name), &clip);
    }
    EXPECT_EQ(scene::sounds::FindClip("NoSuchClip"), nullptr);
    EXPECT_EQ(scene::sounds::ResourcePath(*scene::sounds::FindClip("ButtonClick")), "Sounds/ButtonClick");
}

// The sound manager's clip fields, the girl's giggle, the surprise box's call and the stitching's warning.
TEST(SoundManifestTest, EveryClipFieldHasExactlyOneClip) {
    const std::set<std::string_view> fields{
        "buttonClickSound", "button2ClickSound",  "gameOverSound",     "finalSound",   "cameraSound",
        "dailyBonusSound",  "measuringTapeSound", "spraySound",        "ironingSound", "chalkSound",
        "scissorSound",     "sweingSound",        "menuBGSound",       "gameBGSound",  "endGameBGSound",
        "giggleSound",      "callSound",          "needleWarningSound"};
    std::multiset<std::string_view> bound;
    for (const ClipInfo& clip : kClips) bound.insert(clip.field);
    for (std::string_view field : fields) EXPECT_EQ(bound.count(field), 1u) << field;
    EXPECT_EQ(bound.size(), fields.size()) << "a clip is bound to no known field";
}

}  // namespace
