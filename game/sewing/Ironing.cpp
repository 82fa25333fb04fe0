#include "game/sewing/Ironing.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"
#include "game/sewing/ToolController.h"

namespace game {

void Ironing::Start() {
    Invoke<&Ironing::OnControllerAble>(kControllerDelay);
    isTableCheck = false;
}

void Ironing::OnControllerAble() {
    if (ToolController* controller = toolController()) controller->SetEnabled(true);
}

void Ironing::OnPress(bool isPressed) {
    if (isPressed) {
        SetShown(gesture.get(), false);
        // Both flags follow the press but guard different things: secondCheck keeps TurnGestureOn
        // from showing the hint while the iron is held, and isTouchedIron lets OnTriggerStay work.
        secondCheck = true;
        isTouchedIron = true;
        PlayToolSound(&SoundManager::PlayIroningSound);
        return;
    }
    if (smoke) smoke->Stop();
    StopToolSound();
    secondCheck = false;
    isTouchedIron = false;
}

void Ironing::TurnGestureOn() {
    if (!isCompleted && !secondCheck) SetShown(gesture.get(), true);
}

void Ironing::OnTriggerStay(engine::BoxCollider& other) {
    if (!HasTag(other, kTargetTag) || !isTouchedIron) return;
    SetShown(progressBar.get(), true);
    if (smoke) smoke->Play();
    // Every crease that vanishes in this step completes once more.
    for (const auto& crease : silwats) {
        if (!crease) continue;
        crease->SetAlpha(std::max(0.0f, crease->alpha() - kStepAmount));
        if (crease->alpha() < kGoneBelow) Complete();
    }
    for (const auto& dot : waterDots)
        if (dot) dot->SetAlpha(std::max(0.0f, dot->alpha() - kStepAmount));
    AddFill(progressBarFiller.get(), kStepAmount);
}

void Ironing::Complete() {
    for (const auto& dot : waterDots)
        if (dot) dot->SetAlpha(0);
    if (smoke) smoke->Stop();
    LockTool();  // the disabled collider also ends the contact
    otherPos.x -= kSentOffBy;
    MoveToTarget(otherPos);
    SetShown(gesture.get(), false);
    isCompleted = true;
    SetShown(chalkBox.get(), true);
    StopToolSound();
    PlayShineBurst();
    Invoke<&Ironing::OnIroningFinished>(kFinishDelay);
}

void Ironing::OnIroningFinished() {
    SetShown(progressBar.get(), false);
}

void Ironing::Describe(engine::Describer& d) {
    d.Field("chalkBox", chalkBox);
    d.Field("silwats", silwats);
    d.Field("waterDots", waterDots);
    d.Field("otherPos", otherPos);
    d.Field("otherChild", otherChild);
    d.Field("otherTexture", otherTexture);
    d.Field("isTouchedIron", isTouchedIron);
    d.Field("ironingCounter", ironingCounter);
    d.Field("gesture", gesture);
    d.Field("smoke", smoke);
    d.Field("isTableCheck", isTableCheck);
    d.Field("progressBar", progressBar);
    d.Field("progressBarFiller", progressBarFiller);
    d.Field("isCompleted", isCompleted);
    d.Field("secondCheck", secondCheck);
    DescribeMethods(d);
}

}  // namespace game
