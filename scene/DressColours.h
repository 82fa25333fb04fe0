#pragma once
// The cloth and thread colour of each dress, by catalogue index (map key "0" to "8"). The dress art
// (Dress/<key>, Dressup/<key>, Congratz/Dresses/<key>) uses the cloth colour as its main colour,
// and the cloth pictures of the sewing screens are near white and tinted with it at run time, so
// the cloth a child sprays and sews is the dress she chose (or repainted in the fabric she chose
// for it, FabricArt.h). Cloth colours are light enough to read as a tint; each thread colour
// stands out on its cloth (contrast ratio 2.6 or more).
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace scene {

struct DressColour {
    engine::Color cloth;
    engine::Color thread;
};

namespace detail {
constexpr engine::Color Rgb(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}
}  // namespace detail

constexpr std::array<DressColour, 9> kDressColours{{
    {detail::Rgb(0xFF8DBA), detail::Rgb(0x176B5E)},  // 0: rose sundress, teal thread
    {detail::Rgb(0x9AD8FF), detail::Rgb(0xD9502F)},  // 1: sky puffed-sleeve dress, tomato thread
    {detail::Rgb(0xC4E77A), detail::Rgb(0xD23A73)},  // 2: lime tiered dress, berry thread
    {detail::Rgb(0xA3EBCB), detail::Rgb(0x8A4FC8)},  // 3: mint sash dress, purple thread
    {detail::Rgb(0xC7A6F2), detail::Rgb(0x9C2F6E)},  // 4: lilac collar dress, plum thread
    {detail::Rgb(0xFFB27A), detail::Rgb(0x2F6CC0)},  // 5: apricot long-sleeved dress, blue thread
    {detail::Rgb(0xFF6F7F), detail::Rgb(0xFFFFFF)},  // 6: cherry party dress with a tutu, white thread
    {detail::Rgb(0xA8B4FF), detail::Rgb(0xB8285A)},  // 7: periwinkle ball gown, raspberry thread
    {detail::Rgb(0xFFD95C), detail::Rgb(0x5E3FB8)},  // 8: sunny princess gown, violet thread
}};

}  // namespace scene
