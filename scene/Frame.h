#pragma once
// The design frame: 1920 x 1080 pixels with y down, drawn so that 540 pixels make one world unit
// with y up and the camera on the frame's centre. Screens place things in frame pixels; these
// turn them into world units.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "scene/Layout.h"

namespace scene {

constexpr float kPx = engine::kWorldPerDesignPixel;

// An offset of (x, y) frame pixels, in world units.
constexpr engine::Vec3 Px(float x, float y) {
    return {x * kPx, -y * kPx, 0};
}
// A point of the frame given from its top-left corner, in world units from the frame's centre.
constexpr engine::Vec3 Screen(float x, float y) {
    return Px(x - layout::kScreenWidth * 0.5f, y - layout::kScreenHeight * 0.5f);
}
constexpr engine::Vec3 Screen(engine::Vec2 p) {
    return Screen(p.x, p.y);
}

// A child placed at a world point; its parents are neither turned nor scaled.
engine::Node& ChildAt(engine::Node& parent, std::string name, engine::Vec3 worldPoint);

// The line from a to b in frame pixels: its length, and its angle on screen in degrees
// counter-clockwise.
float LengthPx(engine::Vec2 a, engine::Vec2 b);
float AngleDeg(engine::Vec2 a, engine::Vec2 b);

}  // namespace scene
