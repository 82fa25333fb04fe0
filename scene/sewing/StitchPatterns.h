#pragma once
// The three stitching patterns the stitching screen draws from: a straight seam that slants
// away, a wave and a zigzag. Each is the centre line of a lane on the cloth, in cloth pixels
// (x to the right, y down from the cloth's pivot, which starts 234 px above the needle), with
// the lane's half width: the needle touches a side once it strays further than that.
//
// Each pattern's art (Machine/Pattern<i>Lane, Machine/Pattern<i>Stitches) is drawn along the
// same centre line, lane on its canvas top-left at (-kArtHalfWidth, artTop).
//
// The cloth creeps up 64.8 px a second and the arrows turn it, which swings the needle across
// the cloth by its distance from the pivot times the turn: the lanes start straight below the
// needle and wander further as that lever grows. Sewing each takes 22 to 32 s.
//
// A dress's first seam is sewn on the gentle form of its pattern: the same shape on a wider lane
// that bends less and ends while the lever is still short, 14 to 21 s of sewing. It is made for a
// child who looks at the needle only now and then and sometimes taps the wrong arrow.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace scene {

struct StitchPattern {
    std::string_view name;
    float halfWidth;                   // of the lane, pixels
    std::vector<engine::Vec2> centre;  // the centre line, first point at the top
    float artTop;                      // cloth y of the art's top edge
    float artHeight;
    std::string_view lane, stitches;  // pictures
};

constexpr float kArtHalfWidth = 300;  // the art is as wide as a cloth length

// Index i is the pattern GameManager::stichingThreadIndex i shows.
const std::array<StitchPattern, 3>& StitchPatterns();
// Index for index the gentle forms, for a dress's first seam.
const std::array<StitchPattern, 3>& GentleStitchPatterns();

}  // namespace scene
