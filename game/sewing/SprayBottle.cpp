#include "game/sewing/SprayBottle.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"

namespace game {

void SprayBottle::Start() {
    SetShown(progressBar.get(), true);
}

void SprayBottle::Update() {
    // At x = 0.3 the bottle is turned to 180 degrees about y and only the right shower can emit; x
    // = 0 counts as left. The other two angles are kept.
    const bool rightHalf = node().position().x > 0;
    const engine::Vec3 angles = node().rotation().EulerAngles();
    node().SetRotation(engine::Quat::Euler({angles.x, rightHalf ? 180.0f : 0.0f, angles.z}));
    if (leftShower) leftShower->emitting = !rightHalf && isTouched;
    if (rightShower) rightShower->emitting = rightHalf && isTouched;
}

void SprayBottle::OnPress(bool isPressed) {
    if (isPressed) {
        PlayToolSound(&SoundManager::PlaySpraySound);
        secondCheck = true;
        SetShown(gesture.get(), false);
        StopPulseForPress();
        isTouched = true;
        return;
    }
    secondCheck = false;
    StopToolSound();
    isTouched = false;
}

void SprayBottle::TurnGestureOn() {
    // Checked at the time of the call, so one that arrives during a press or after completion
    // shows no hint.
    if (isCompleted || secondCheck) return;
    const engine::TextureWidget* first = Entry(waterDots, 0);
    if (first && first->alpha() >= kOpaqueAbove) return;
    SetShown(gesture.get(), true);
}

void SprayBottle::OnTriggerStay(engine::BoxCollider& other) {
    if (!HasTag(other, kTargetTag) || !isTouched) return;
    SetShown(progressBar.get(), true);
    // Every dot that passes the mark in this step completes once more.
    for (const auto& dot : waterDots) {
        if (!dot) continue;
        dot->SetAlpha(std::min(1.0f, dot->alpha() + kStepAmount));
        if (dot->alpha() > kOpaqueAbove) Complete();
    }
    AddFill(progressBarFiller.get(), kStepAmount);
}

void SprayBottle::Complete() {
    isTouched = false;
    LockTool();  // the disabled collider also ends the contact
    // Applied on every call: three dots passing the mark in one step lower x by three times
    // kSentOffBy.
    otherPos.x -= kSentOffBy;
    MoveToTarget(otherPos);
    secondCheck = true;
    SetShown(gesture.get(), false);
    // A release clears secondCheck, but no method here clears this, so the hint stays off
    // afterwards.
    isCompleted = true;
    SetShown(iron.get(), true);
    // The finger may still be down, so the sound cannot wait for the release.
    StopToolSound();
    PlayShineBurst();
    Invoke<&SprayBottle::ShowerFinished>(kFinishDelay);
}

void SprayBottle::ShowerFinished() {
    SetShown(progressBar.get(), false);
    if (engine::Node* filler = progressBarFiller.get())
        if (auto* fill = filler->GetComponent<engine::TextureWidget>()) fill->fillAmount = 0;
    EnableColliders(silwats);
    counter = 0;
}

void SprayBottle::Describe(engine::Describer& d) {
    d.Field("silwats", silwats);
    d.Field("waterDots", waterDots);
    d.Field("iron", iron);
    d.Field("otherPos", otherPos);
    d.Field("otherChild", otherChild);
    d.Field("otherChildTexture", otherChildTexture);
    d.Field("isTouched", isTouched);
    d.Field("secondCheck", secondCheck);
    d.Field("isCompleted", isCompleted);
    d.Field("counter", counter);
    d.Field("gesture", gesture);
    d.Field("leftShower", leftShower);
    d.Field("rightShower", rightShower);
    d.Field("progressBar", progressBar);
    d.Field("progressBarFiller", progressBarFiller);
    DescribeMethods(d);
}

}  // namespace game
