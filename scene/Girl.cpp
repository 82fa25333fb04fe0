#include "scene/Girl.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/dressup/GirlLife.h"
#include "scene/Art.h"
#include "scene/Frame.h"
#include "scene/SoundManifest.h"

namespace scene {
namespace {

using engine::Vec2;

// Her face pictures, on her canvas (assets/Girl): the three eye pictures share one canvas.
struct FacePicture {
    const char* name;
    const char* path;
    Vec2 topLeft;
    Vec2 size;
};
constexpr Vec2 kEyesAt = {200, 214};
constexpr Vec2 kEyesSize = {200, 90};
constexpr FacePicture kEyesOpen = {"Eyes", "Girl/Eyes", kEyesAt, kEyesSize};
constexpr FacePicture kEyesClosed = {"EyesClosed", "Girl/EyesClosed", kEyesAt, kEyesSize};
constexpr FacePicture kEyesHappy = {"EyesHappy", "Girl/EyesHappy", kEyesAt, kEyesSize};
constexpr FacePicture kSmileWide = {"SmileWide", "Girl/SmileWide", {250, 296}, {100, 70}};

// Her eyes move at most this far (canvas pixels), which keeps them clear of her brows, cheeks
// and hair ties.
constexpr Vec2 kLookReachPx = {6, 4};
// A held tool nearer her eyes than this (design pixels) is one she looks at.
constexpr float kLookRadiusPx = 760;

// Where a tap makes her giggle: head to feet, hands included.
constexpr Vec2 kBodyTopLeft = {150, 85};
constexpr Vec2 kBodySize = {300, 895};

// A picture on her face, clear until she shows it; only her open eyes show from the start.
engine::Node& Face(engine::Node& girl, const FacePicture& p, float scale, int depth, bool shown = false) {
    const Vec2 middle = p.topLeft + p.size * 0.5f;
    engine::Node& node =
        Picture(girl, {.name = p.name,
                       .path = p.path,
                       .position = FromHerMiddle(middle, scale),
                       .size = {static_cast<int>(p.size.x * scale + 0.5f), static_cast<int>(p.size.y * scale + 0.5f)},
                       .depth = depth});
    node.GetComponent<engine::TextureWidget>()->SetAlpha(shown ? 1.0f : 0.0f);
    return node;
}

void GiveLife(engine::Node& girl, float scale, int depth) {
    auto& life = girl.AddComponent<game::GirlLife>();
    life.eyesOpen = &Face(girl, kEyesOpen, scale, depth + 1, /*shown=*/true);
    life.eyesClosed = &Face(girl, kEyesClosed, scale, depth + 1);
    life.eyesHappy = &Face(girl, kEyesHappy, scale, depth + 1);
    life.smileWide = &Face(girl, kSmileWide, scale, depth + 1);
    life.lookReach = {kLookReachPx.x * scale * kPx, kLookReachPx.y * scale * kPx};
    life.lookRadius = kLookRadiusPx * kPx;

    auto& body = girl.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(body, kBodySize.x * scale, kBodySize.y * scale);
    body.center = FromHerMiddle(kBodyTopLeft + kBodySize * 0.5f, scale);
    girl.AddComponent<engine::AudioSource>();
    if (const sounds::ClipInfo* clip = sounds::FindClip("Giggle"))
        life.giggleSound = girl.world().services().resources->LoadAudioClip(sounds::ResourcePath(*clip));
}

}  // namespace

engine::Vec3 FromHerMiddle(Vec2 canvasPx, float scale) {
    return Px((canvasPx.x - layout::kGirlWidth * 0.5f) * scale, (canvasPx.y - layout::kGirlHeight * 0.5f) * scale);
}

engine::Vec3 OnGirl(engine::Vec2 canvasPx) {
    return Screen(canvasPx.x + kGirlCanvas.x, canvasPx.y + kGirlCanvas.y);
}

engine::Vec3 OnGirl(const engine::Node& parent, engine::Vec2 canvasPx) {
    return OnGirl(canvasPx) - parent.position();
}

engine::Node& Girl(engine::Node& parent, int depth) {
    return Girl(parent,
                {.centre = OnGirl(parent, {layout::kGirlWidth * 0.5f, layout::kGirlHeight * 0.5f}), .depth = depth});
}

engine::Node& Girl(engine::Node& parent, const GirlDef& def) {
    engine::Node& girl = Picture(parent, {.name = "Girl",
                                          .path = layout::kGirl,
                                          .position = def.centre,
                                          .size = {static_cast<int>(layout::kGirlWidth * def.scale),
                                                   static_cast<int>(layout::kGirlHeight * def.scale)},
                                          .depth = def.depth});
    GiveLife(girl, def.scale, def.depth);
    return girl;
}

}  // namespace scene
