#include "tools/synth/Clips.h"

#include <array>
#include <utility>

namespace tools::synth {

std::optional<Signal> RenderClip(std::string_view name) {
    using Recipe = Signal (*)();
    static constexpr auto kRecipes = std::to_array<std::pair<std::string_view, Recipe>>({
        {"ButtonClick", recipes::ButtonClick},
        {"Button2Click", recipes::Button2Click},
        {"GameOver", recipes::GameOver},
        {"FinalFanfare", recipes::FinalFanfare},
        {"CameraShutter", recipes::CameraShutter},
        {"DailyBonus", recipes::DailyBonus},
        {"Giggle", recipes::Giggle},
        {"SurpriseCall", recipes::SurpriseCall},
        {"NeedleWarning", recipes::NeedleWarning},
        {"TapeLoop", recipes::TapeLoop},
        {"SprayLoop", recipes::SprayLoop},
        {"IroningLoop", recipes::IroningLoop},
        {"ChalkLoop", recipes::ChalkLoop},
        {"ScissorLoop", recipes::ScissorLoop},
        {"SewingLoop", recipes::SewingLoop},
        {"MenuMusic", recipes::MenuMusic},
        {"GameMusic", recipes::GameMusic},
        {"EndGameMusic", recipes::EndGameMusic},
    });
    for (const auto& [recipeName, recipe] : kRecipes) {
        if (recipeName == name) return recipe();
    }
    return std::nullopt;
}

}  // namespace tools::synth
