#pragma once
// The recipe of every clip in the manifest. Each returns its clip peak-normalised and ready to
// write; loops come back as loop signals whose length is a whole number of their beats.
#include <optional>
#include <string_view>

#include "tools/synth/Dsp.h"

namespace tools::synth {

// Nullopt when no recipe has that resource name.
std::optional<Signal> RenderClip(std::string_view name);

namespace recipes {

Signal ButtonClick();
Signal Button2Click();
Signal GameOver();
Signal FinalFanfare();
Signal CameraShutter();
Signal DailyBonus();
Signal Giggle();
Signal SurpriseCall();
Signal NeedleWarning();

Signal TapeLoop();
Signal SprayLoop();
Signal IroningLoop();
Signal ChalkLoop();
Signal ScissorLoop();
Signal SewingLoop();

Signal MenuMusic();
Signal GameMusic();
Signal EndGameMusic();

}  // namespace recipes
}  // namespace tools::synth
