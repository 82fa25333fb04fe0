#pragma once
// Colour rewriting of SVG text, for pictures drawn in colours of a fabric (engine::Repaint). Every
// colour written "#RRGGBB" as an attribute's value or in a style ("fill="#FF8DBA"",
// "stroke:#4E2F55") passes through the map once; references ("url(#glow)") and everything else
// are left as they are.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Repaint.h"

namespace platform {

std::string MapSvgColours(std::string_view svg, const std::function<std::uint32_t(std::uint32_t)>& map);
// The swaps, all at once: a colour swapped is not swapped again.
std::string SwapSvgColours(std::string_view svg, const std::vector<engine::ColourSwap>& swaps);
// White where the picture is painted in `colour`, black everywhere else it is painted: the
// parts that take a print, as coverage, with whatever is drawn over them taken out.
std::string SvgColourMask(std::string_view svg, std::uint32_t colour);

}  // namespace platform
