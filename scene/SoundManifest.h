#pragma once
// Every sound clip the game ships, generated at build time by velmira_synth (tools/synth). Header-only
// and free of dependencies so the synth, its tests and the scene set-up can all share the one table.
// A clip's resource path is "Sounds/<name>"; its file is "<generated asset dir>/Sounds/<name>.wav".
#include <array>
#include <string>
#include <string_view>

namespace scene::sounds {

enum class ClipKind {
    Effect,    // one-shot on the main channel
    ToolLoop,  // repeats on the in-game loop channel until the tool stops it
    Music,     // background music, repeats on the main channel
};

struct ClipInfo {
    std::string_view name;   // resource name, UpperCamelCase
    std::string_view field;  // the field the scene set-up binds it to (SoundManager, GirlLife)
    ClipKind kind;
    bool loops;  // the clip is written to repeat seamlessly
    std::string_view description;
};

inline constexpr std::string_view kSoundFolder = "Sounds";
inline constexpr int kSampleRate = 44100;  // Hz, 16-bit PCM mono

inline constexpr std::array kClips{
    ClipInfo{"ButtonClick", "buttonClickSound", ClipKind::Effect, false,
             "Soft falling pop for an ordinary button press"},
    ClipInfo{"Button2Click", "button2ClickSound", ClipKind::Effect, false,
             "Rising bubble blip for a tap on a dress, shoes, necklace or crown cell"},
    ClipInfo{"GameOver", "gameOverSound", ClipKind::Effect, false,
             "Gentle two-note 'uh-oh' when the needle touches a side of the pattern"},
    ClipInfo{"FinalFanfare", "finalSound", ClipKind::Effect, false,
             "Cheerful arpeggio and chord on arrival at the final photo"},
    ClipInfo{"CameraShutter", "cameraSound", ClipKind::Effect, false, "Two soft filtered clicks of a camera shutter"},
    ClipInfo{"DailyBonus", "dailyBonusSound", ClipKind::Effect, false,
             "Rising sparkle of bell tones for the daily bonus"},
    ClipInfo{"Giggle", "giggleSound", ClipKind::Effect, false,
             "A little girl's breathy hee-hee-hee when she is tapped"},
    ClipInfo{"SurpriseCall", "callSound", ClipKind::Effect, false,
             "Two knocks from inside a box and a rising 'ta-ding!' while the surprise box calls"},
    ClipInfo{"NeedleWarning", "needleWarningSound", ClipKind::Effect, false,
             "Quick wobbly 'whoa-whoa' of two bright notes when the needle nears a side of the pattern"},
    ClipInfo{"TapeLoop", "measuringTapeSound", ClipKind::ToolLoop, true,
             "Light ratchet ticks of a measuring tape being pulled"},
    ClipInfo{"SprayLoop", "spraySound", ClipKind::ToolLoop, true, "Soft pulsing hiss of a spray bottle"},
    ClipInfo{"IroningLoop", "ironingSound", ClipKind::ToolLoop, true,
             "Iron gliding to and fro over cloth with a puff of steam"},
    ClipInfo{"ChalkLoop", "chalkSound", ClipKind::ToolLoop, true, "Gritty strokes of tailor's chalk on cloth"},
    ClipInfo{"ScissorLoop", "scissorSound", ClipKind::ToolLoop, true, "Snip, snip of scissors cutting cloth"},
    ClipInfo{"SewingLoop", "sweingSound", ClipKind::ToolLoop, true, "Hum and steady stitch beat of a sewing machine"},
    ClipInfo{"MenuMusic", "menuBGSound", ClipKind::Music, true, "Calm, friendly tune for the menus"},
    ClipInfo{"GameMusic", "gameBGSound", ClipKind::Music, true, "Bouncy, busy tune while sewing"},
    ClipInfo{"EndGameMusic", "endGameBGSound", ClipKind::Music, true, "Lilting waltz for the end of the game"},
};

// Nullptr when no clip has that resource name.
constexpr const ClipInfo* FindClip(std::string_view name) {
    for (const ClipInfo& clip : kClips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

inline std::string ResourcePath(const ClipInfo& clip) {
    return std::string(kSoundFolder) + "/" + std::string(clip.name);
}

inline std::string WavFileName(const ClipInfo& clip) {
    return std::string(clip.name) + ".wav";
}

}  // namespace scene::sounds
