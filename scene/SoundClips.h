#pragma once
// Binds every clip the sound synth ships to its SoundManager field ("Sounds/<Name>").
namespace engine {
class Resources;
}
namespace game {
class SoundManager;
}

namespace scene {

// Returns how many of the clips were found; a missing one leaves its field empty (silent).
int BindSoundClips(game::SoundManager& sound, engine::Resources& resources);

}  // namespace scene
