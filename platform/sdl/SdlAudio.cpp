#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"

namespace platform {

// SDL2_mixer is opened with the sound device, after the first frame is on screen: linked into
// the game, it and the decoders it pulls in (FluidSynth, GLib, JACK and more) would cost every
// start a few milliseconds before main().
struct SdlAudio::Mixer {
    void* library = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    int (*MasterVolume)(int) = nullptr;  // SDL_mixer 2.6 and later
    // Never unloaded: the decoders it pulls in keep state in their own globals that unloading
    // would strand, and a later SdlAudio loads it again at no cost.
    template <class F>
    bool Bind(const char* name, F& function) {
        function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
        return function != nullptr;
    }
    // False, with SDL's error set, when the library or one of its functions is missing.
    bool Load() {
        library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!library) return false;
        const bool all = Bind("Mix_Init", Init) && Bind("Mix_Quit", Quit) && Bind("Mix_OpenAudio", OpenAudio) &&
                         Bind("Mix_CloseAudio", CloseAudio) && Bind("Mix_AllocateChannels", AllocateChannels) &&
                         Bind("Mix_LoadWAV_RW", LoadWAV_RW) && Bind("Mix_FreeChunk", FreeChunk) &&
                         Bind("Mix_PlayChannelTimed", PlayChannelTimed) && Bind("Mix_HaltChannel", HaltChannel) &&
                         Bind("Mix_Playing", Playing) && Bind("Mix_Volume", Volume) && Bind("Mix_GetChunk", GetChunk);
        if (!Bind("Mix_MasterVolume", MasterVolume)) SDL_ClearError();  // older: per channel
        return all;
    }
};

namespace {

constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 64;
// Every clip the synth writes is mono: mixed in mono, a clip is kept at its own size and needs no
// converting when loaded (stereo would double each music loop, a few megabytes). SDL spreads
// the mix over the device's speakers.
constexpr int kMixChannels = 1;
// A clip this large (a music loop) is let go when its voice stops: it is played again only on
// another screen, and it would otherwise stay in memory beside the next one.
constexpr Uint32 kKeepBelowBytes = 512 * 1024;

float Clamp01(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}  // NaN too

int MixVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(engine::Logger& log) {
    auto mixer = std::make_unique<Mixer>();
    if (!mixer->Load()) {
        log.Warning(std::string("No sound: SDL2_mixer could not be loaded, the game runs silent (") + SDL_GetError() +
                    ")");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No audio device: the game runs silent (") + SDL_GetError() + ")");
        return nullptr;
    }
    mixer->Init(MIX_INIT_OGG);  // WAV needs no codec; a missing OGG codec only matters for .ogg clips
    if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, kMixChannels, 1024) != 0) {
        log.Warning(std::string("No audio device: the game runs silent (") + SDL_GetError() + ")");
        mixer->Quit();
        // Not SDL_QuitSubSystem: stopping the ALSA device watcher takes 100 ms, at start-up here.
        // The subsystem stays idle until SDL_Quit.
        return nullptr;
    }
    std::unique_ptr<SdlAudio> self(new SdlAudio(log, std::move(mixer)));
    const int channels = self->mix_->AllocateChannels(kStartChannels);
    self->voices_.assign(static_cast<std::size_t>(channels), 0);
    self->volumes_.assign(static_cast<std::size_t>(channels), 1.0f);
    if (self->mix_->MasterVolume) {
        self->mixerMaster_ = true;
        self->mix_->MasterVolume(MIX_MAX_VOLUME);
    }
    return self;
}

SdlAudio::SdlAudio(engine::Logger& log, std::unique_ptr<Mixer> mixer) : log_(log), mix_(std::move(mixer)) {}

SdlAudio::~SdlAudio() {
    mix_->HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const engine::AudioClip& clip) {
    const std::string file = clip.file.string();
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (file.empty() || failed_.count(file)) return nullptr;
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
        failed_.insert(file);
        log_.Warning("Could not decode sound " + engine::Quoted(clip.path) + " from " + file + ": " + SDL_GetError());
        return nullptr;
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

engine::VoiceId SdlAudio::Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    Mix_Chunk* chunk = Chunk(*clip);
    if (!chunk) return 0;
    int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 && static_cast<int>(voices_.size()) < kMaxChannels) {
        // Every channel busy: grow rather than drop the sound.
        const int count = mix_->AllocateChannels(std::min(kMaxChannels, static_cast<int>(voices_.size()) * 2));
        voices_.resize(static_cast<std::size_t>(count), 0);
        volumes_.resize(static_cast<std::size_t>(count), 1.0f);
        channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0 || channel >= static_cast<int>(voices_.size())) {
        log_.Warning("Could not play sound " + engine::Quoted(clip->path) + ": " + SDL_GetError());
        return 0;
    }
    const engine::VoiceId voice = nextVoice_++;
    if (nextVoice_ == 0) nextVoice_ = 1;  // 0 is never a voice
    voices_[static_cast<std::size_t>(channel)] = voice;
    volumes_[static_cast<std::size_t>(channel)] = Clamp01(volume);
    ApplyVolume(channel);
    return voice;
}

int SdlAudio::ChannelOf(engine::VoiceId voice) const {
    if (voice == 0) return -1;
    // A channel that finished keeps its voice id until reused, so check it is still playing.
    for (std::size_t channel = 0; channel < voices_.size(); ++channel)
        if (voices_[channel] == voice) return mix_->Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
    return -1;
}

void SdlAudio::Stop(engine::VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_Chunk* chunk = mix_->GetChunk(channel);
    mix_->HaltChannel(channel);
    voices_[static_cast<std::size_t>(channel)] = 0;
    if (chunk && chunk->alen >= kKeepBelowBytes) Release(chunk);
}

void SdlAudio::Release(Mix_Chunk* chunk) {
    for (std::size_t other = 0; other < voices_.size(); ++other)
        if (mix_->Playing(static_cast<int>(other)) && mix_->GetChunk(static_cast<int>(other)) == chunk) return;
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
        if (it->second == chunk) {
            mix_->FreeChunk(chunk);
            chunks_.erase(it);
            return;
        }
}

bool SdlAudio::IsPlaying(engine::VoiceId voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlAudio::SetVolume(engine::VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    volumes_[static_cast<std::size_t>(channel)] = Clamp01(volume);
    ApplyVolume(channel);
}

void SdlAudio::ApplyVolume(int channel) {
    const float own = volumes_[static_cast<std::size_t>(channel)];
    mix_->Volume(channel, MixVolume(mixerMaster_ ? own : own * master_));
}

void SdlAudio::SetMasterVolume(float volume) {
    master_ = Clamp01(volume);
    if (mixerMaster_) {
        mix_->MasterVolume(MixVolume(master_));
        return;
    }
    for (std::size_t channel = 0; channel < voices_.size(); ++channel) ApplyVolume(static_cast<int>(channel));
}

}  // namespace platform
