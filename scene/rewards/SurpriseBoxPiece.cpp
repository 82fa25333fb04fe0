// The surprise box, for any screen where a child picks items or spends a while.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/rewards/SurprizeBox.h"
#include "scene/SoundManifest.h"
#include "scene/Toolkit.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

using game::CatalogueItem;
using game::ItemKind;

constexpr int kBoxSize = 220;  // Rewards/SurpriseBox.svg
constexpr engine::Vec3 kShrunk = {0.2f, 0.2f, 1};
constexpr float kBobPixels = 12;
constexpr float kBobSeconds = 0.8f;
// It calls while it is up: it rocks from side to side and glows behind.
constexpr float kWiggleDegrees = 7, kWiggleSeconds = 0.35f;
constexpr int kGlowSize = 340;  // UI/Glow.svg at 400
constexpr float kGlowLow = 0.45f, kGlowSeconds = 0.9f;
constexpr float kCaptionY = kBoxSize * 0.5f + 10;
constexpr int kCaptionWidth = 260, kCaptionHeight = 56;
// What a finger may touch: the box wherever it bobs and rocks, and its caption.
constexpr float kTouchTop = -(kBoxSize * 0.5f + kBobPixels + 12);
constexpr float kTouchBottom = kCaptionY + kCaptionHeight * 0.5f;
constexpr float kTouchWidth = kCaptionWidth;

}  // namespace

const std::vector<CatalogueItem>& SurpriseBoxOffers() {
    // Shoes, necklaces and crowns of one number share a lock: the bonus's necklaces 7 and 8
    // and shoes 9 open the 7, 8 and 9 of all three kinds, and shoes 6 opens necklace and crown 6
    // too. What is left: dresses 6 to 8 and the sixes. A box's place in this list is stored, so
    // entries are only ever added at the end.
    static const std::vector<CatalogueItem> offers = {
        {ItemKind::Dress, "5"},
        {ItemKind::Dress, "6"},
        {ItemKind::Dress, "7"},
        {ItemKind::Shoes, "6"},
    };
    return offers;
}

game::SurprizeBox& SurpriseBox(engine::World& world, engine::Node& parent, engine::Vec3 position, int depth) {
    engine::Node& box = parent.AddChild("SurprizeBox");
    box.localPosition = position;
    // Pops in when the box is shown; played in reverse it shrinks the box away.
    auto& scale = box.AddComponent<engine::TweenScale>();
    scale.from = kShrunk;
    scale.to = engine::Vec3::One();
    scale.duration = game::SurprizeBox::kShrinkSeconds;
    scale.curve = engine::Curve::BackOut;

    engine::Node& glow =
        Picture(box, {.name = "Glow", .path = "UI/Glow", .size = {kGlowSize, kGlowSize}, .depth = depth - 1});
    auto& breathe = glow.AddComponent<engine::TweenAlpha>();
    breathe.from = kGlowLow;
    breathe.to = 1;
    breathe.duration = kGlowSeconds;
    breathe.style = engine::TweenStyle::PingPong;
    breathe.curve = engine::Curve::EaseInOut;

    // The picture bobs on a node of its own, so the box's own scale tween is free for the pop,
    // and rocks on the node under it.
    engine::Node& bob = box.AddChild("Bob");
    Glide(bob, {.to = Px(0, -kBobPixels), .seconds = kBobSeconds, .style = engine::TweenStyle::PingPong});
    engine::Node& look = bob.AddChild("Look");
    Rock(look, kWiggleDegrees, kWiggleSeconds);
    AddPicture(look, "Rewards/SurpriseBox", {kBoxSize, kBoxSize}, depth);
    Label(box, {.name = "Label",
                .text = Tr("Surprise!"),
                .position = Px(0, kCaptionY),
                .size = {kCaptionWidth, kCaptionHeight},
                .style = ButtonLabel(40),
                .depth = depth + 1});

    auto& collider = box.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kTouchWidth, kTouchBottom - kTouchTop);
    collider.center = Px(0, (kTouchTop + kTouchBottom) * 0.5f);
    auto& component = box.AddComponent<game::SurprizeBox>();
    box.AddComponent<engine::Button>().Bind<&game::SurprizeBox::OnSurprizeBoxClicked>(component);
    box.AddComponent<engine::AudioSource>();
    if (const sounds::ClipInfo* clip = sounds::FindClip("SurpriseCall"))
        component.callSound = world.services().resources->LoadAudioClip(sounds::ResourcePath(*clip));

    for (const CatalogueItem& offer : SurpriseBoxOffers()) {
        component.items.push_back(offer);
        component.categoriesText.emplace_back(offer.Caption());
        component.categoriesTextures.push_back(world.services().resources->LoadTexture(offer.CongratzPath()));
    }
    return component;
}

}  // namespace scene
