#include "platform/sdl/SvgColours.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

std::string MapSvgColours(std::string_view svg, const std::function<std::uint32_t(std::uint32_t)>& map) {
    std::string out;
    out.reserve(svg.size());
    for (std::size_t i = 0; i < svg.size(); ++i) {
        const char c = svg[i];
        // A colour stands right after the quote of an attribute or the colon of a style.
        const bool starts =
            c == '#' && i > 0 && (svg[i - 1] == '"' || svg[i - 1] == '\'' || svg[i - 1] == ':' || svg[i - 1] == ' ');
        std::uint32_t colour = 0;
        bool six = starts && i + 7 <= svg.size();
        for (std::size_t d = 1; six && d <= 6; ++d) {
            const int v = HexDigit(svg[i + d]);
            six = v >= 0;
            colour = colour << 4 | static_cast<std::uint32_t>(std::max(v, 0));
        }
        if (six && i + 7 < svg.size() && std::isalnum(static_cast<unsigned char>(svg[i + 7]))) six = false;
        if (!six) {
            out += c;
            continue;
        }
        const std::uint32_t to = map(colour) & 0xFFFFFFu;
        out += '#';
        for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(to >> shift) & 0xF];
        i += 6;
    }
    return out;
}

std::string SwapSvgColours(std::string_view svg, const std::vector<engine::ColourSwap>& swaps) {
    if (swaps.empty()) return std::string(svg);
    return MapSvgColours(svg, [&](std::uint32_t colour) {
        for (const engine::ColourSwap& s : swaps)
            if ((s.from & 0xFFFFFFu) == colour) return s.to;
        return colour;
    });
}

std::string SvgColourMask(std::string_view svg, std::uint32_t colour) {
    return MapSvgColours(svg, [&](std::uint32_t c) { return c == (colour & 0xFFFFFFu) ? 0xFFFFFFu : 0u; });
}

}  // namespace platform
