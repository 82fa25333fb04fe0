#include "game/sewing/ToolStep.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/input/DragObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/core/Singleton.h"
#include "game/menus/SoundManager.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/sewing/ToolController.h"

namespace game {

namespace {

// Picks among several components of one type by their order on the node, so reordering tweens in
// the scene changes which one an index means.
template <class T>
T* Nth(const engine::Node& node, std::size_t index) {
    const std::vector<T*> all = node.GetComponents<T>();
    return index < all.size() ? all[index] : nullptr;
}

}  // namespace

ToolController* ToolStep::toolController() const {
    return GetComponent<ToolController>();
}
engine::BoxCollider* ToolStep::toolCollider() const {
    return GetComponent<engine::BoxCollider>();
}
engine::DragObject* ToolStep::toolDrag() const {
    return GetComponent<engine::DragObject>();
}
engine::TextureWidget* ToolStep::toolWidget() const {
    return GetComponent<engine::TextureWidget>();
}

engine::TweenPosition* ToolStep::positionTween(std::size_t index) const {
    return Nth<engine::TweenPosition>(node(), index);
}
engine::TweenRotation* ToolStep::rotationTween(std::size_t index) const {
    return Nth<engine::TweenRotation>(node(), index);
}
engine::TweenScale* ToolStep::scaleTween() const {
    return GetComponent<engine::TweenScale>();
}

bool ToolStep::HasTag(const engine::BoxCollider& other, std::string_view tag) {
    return other.node().tag == tag;
}

// The scale is reset as well because a pulse stopped midway would leave the tool slightly too
// large or small.
void ToolStep::StopPulseForPress() {
    if (engine::TweenScale* pulse = scaleTween()) pulse->SetEnabled(false);
    node().localScale = engine::Vec3::One();
}

void ToolStep::ShowToolPicture(const std::shared_ptr<const engine::Texture>& picture) {
    engine::TextureWidget* widget = toolWidget();
    if (!widget || !picture) return;
    widget->SetTexture(picture);
    // The new picture may have other dimensions, so the widget is resized after the texture is
    // set, not before.
    widget->MakePixelPerfect();
}

// The controller has to go off too: left on, its Update would pull the released tool back toward
// its resting place while a tween moves it.
void ToolStep::LockTool() {
    if (auto* collider = toolCollider()) collider->SetEnabled(false);
    if (auto* controller = toolController()) controller->SetEnabled(false);
    if (auto* drag = toolDrag()) drag->SetEnabled(false);
}

void ToolStep::MoveToTarget(engine::Vec3 worldPoint) {
    engine::TweenPosition::Begin(node(), kMoveToTargetSeconds, worldPoint, true);
}

void ToolStep::PlayStroke(std::size_t index) {
    if (engine::TweenPosition* stroke = positionTween(index)) stroke->PlayForward();
}

// Undoes only the controller part of LockTool. Collider and drag stay off until UnlockTool, so the
// tool can glide home without being grabbed or touching a target.
void ToolStep::ReturnTool() {
    if (auto* controller = toolController()) controller->SetEnabled(true);
}

void ToolStep::UnlockTool() {
    if (auto* collider = toolCollider()) collider->SetEnabled(true);
    if (auto* drag = toolDrag()) drag->SetEnabled(true);
}

void ToolStep::SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void ToolStep::SetWidgetEnabled(engine::Node* node, bool enabled) {
    if (!node) return;
    if (auto* widget = node->GetComponent<engine::TextureWidget>()) widget->SetEnabled(enabled);
}

void ToolStep::ShowTargetCircles(const std::vector<engine::Ref<engine::Node>>& circles, bool shown) {
    for (const auto& circle : circles) SetShown(circle.get(), shown);
}

// The sound is passed as a SoundManager member function, so one helper serves every tool.
void ToolStep::PlayToolSound(void (SoundManager::*play)()) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) (sound->*play)();
    soundPlaying_ = true;
}

void ToolStep::StopToolSound() {
    // Cleared first, so a later OnDisable does not stop the shared channel a second time.
    soundPlaying_ = false;
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->StopInGameLoop();
}

void ToolStep::OnDisable() {
    // The check matters because the loop channel is shared: without it, disabling a silent step
    // would cut off another step's sound.
    if (soundPlaying_) StopToolSound();
}

void ToolStep::PlayShineBurst() {
    // The burst itself leaves no trace once it has faded; this line is what a run can be checked by.
    log().Log(std::string(TypeName()) + " finished: shine burst");
    if (EmitShineParticles* shine = EmitShineParticles::Instance(world())) shine->EmitTheParticles();
}

engine::Vec3 ToolStep::OffsetFrom(const engine::Node& target, engine::Vec2 offset) {
    const engine::Vec3 at = target.position();
    return {at.x + offset.x, at.y + offset.y, at.z};
}

// An index past the list still hides all circles and switches off no picture.
void ToolStep::UseTargetCircle(const std::vector<engine::Ref<engine::Node>>& circles, std::size_t index) {
    ShowTargetCircles(circles, false);
    SetWidgetEnabled(Entry(circles, index), false);
}

void ToolStep::EnableColliders(const std::vector<engine::Ref<engine::BoxCollider>>& colliders) {
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(true);
}

void ToolStep::SlideAway(engine::Node* container) {
    if (!container) return;
    // Index 1 is the second position tween on the container; a container with fewer stays where it
    // is.
    if (engine::TweenPosition* away = Nth<engine::TweenPosition>(*container, 1)) away->PlayForward();
}

void ToolStep::AddFill(engine::Node* gauge, float amount) {
    if (!gauge) return;
    // A fill of 0.75 plus 0.5 ends at 1, and a negative amount stops at 0.
    if (auto* fill = gauge->GetComponent<engine::TextureWidget>())
        fill->fillAmount = std::clamp(fill->fillAmount + amount, 0.0f, 1.0f);
}

}  // namespace game
