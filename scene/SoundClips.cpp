#include "scene/SoundClips.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/services/Resources.h"
#include "game/menus/SoundManager.h"
#include "scene/SoundManifest.h"

namespace scene {
namespace {

using Field = game::SoundManager::Clip game::SoundManager::*;

// The names must equal the manifest's field names exactly, letter case included. The size is
// written out, so a sixteenth pair does not compile until the 15 is raised.
constexpr std::array<std::pair<std::string_view, Field>, 15> kFields = {{
    {"buttonClickSound", &game::SoundManager::buttonClickSound},
    {"button2ClickSound", &game::SoundManager::button2ClickSound},
    {"gameOverSound", &game::SoundManager::gameOverSound},
    {"finalSound", &game::SoundManager::finalSound},
    {"cameraSound", &game::SoundManager::cameraSound},
    {"dailyBonusSound", &game::SoundManager::dailyBonusSound},
    {"measuringTapeSound", &game::SoundManager::measuringTapeSound},
    {"spraySound", &game::SoundManager::spraySound},
    {"ironingSound", &game::SoundManager::ironingSound},
    {"chalkSound", &game::SoundManager::chalkSound},
    {"scissorSound", &game::SoundManager::scissorSound},
    {"sweingSound", &game::SoundManager::sweingSound},
    {"menuBGSound", &game::SoundManager::menuBGSound},
    {"gameBGSound", &game::SoundManager::gameBGSound},
    {"endGameBGSound", &game::SoundManager::endGameBGSound},
}};

Field FieldNamed(std::string_view name) {
    for (const auto& [field, member] : kFields)
        if (field == name) return member;
    return nullptr;
}

}  // namespace

int BindSoundClips(game::SoundManager& sound, engine::Resources& resources) {
    int bound = 0;
    for (const sounds::ClipInfo& clip : sounds::kClips) {
        const Field member = FieldNamed(clip.field);
        if (!member) continue;  // a clip for no field of the sound manager
        sound.*member = resources.LoadAudioClip(sounds::ResourcePath(clip));
        if (sound.*member) ++bound;
    }
    return bound;
}

}  // namespace scene
