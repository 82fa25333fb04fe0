#include "game/sewing/MeasurementTape.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"

namespace game {

namespace {

// Lets widget slots be used like node slots: an empty reference gives null instead of being
// dereferenced.
engine::Node* NodeOf(const engine::Ref<engine::TextureWidget>& widget) {
    return widget ? &widget->node() : nullptr;
}

// The pop-up tween of a size label sits on the label's parent.
engine::TweenScale* PopUpOf(engine::Node* label) {
    // A missing label and a label without a parent both give null, so callers have a single
    // pointer to test.
    if (!label || !label->parent()) return nullptr;
    return label->parent()->GetComponent<engine::TweenScale>();
}

}  // namespace

void MeasurementTape::Start() {
    isTapeTouched = true;
}

void MeasurementTape::OnDisable() {
    // The tape sound runs only within a measurement, so outside one the tool sound is left alone.
    if (secondCheck) StopToolSound();
}

void MeasurementTape::OnPress(bool isPressed) {
    if (isPressed) {
        for (const auto& hint : gesture) SetShown(hint.get(), false);
        ShowToolPicture(tapeOnTable);
        return;
    }
    // This flag is false from the contact until OnMeasuringFinished, so a release in that time
    // neither schedules a hint nor changes the picture.
    if (!isTapeTouched) return;
    Invoke<&MeasurementTape::turnGestureOn>(kHintDelay);
    ShowToolPicture(tapeOnScreen);
}

void MeasurementTape::turnGestureOn() {
    // The hint was scheduled at the release, and a contact may have begun since then; it must not
    // appear over a running measurement.
    if (secondCheck) return;
    if (Running()) SetShown(Entry(gesture, counter), true);
}

void MeasurementTape::OnTriggerEnter(engine::BoxCollider& other) {
    if (!HasTag(other, kTargetTag)) return;
    secondCheck = true;
    // No offset: the scene puts each target where the tape's stroke begins.
    MoveToTarget(other.node().position());
    LockTool();
    // The fill has to wait for OnMeasuringStart, after the ruler is shown.
    isTouched = false;
    isTapeTouched = false;
    if (counter == kArm)
        if (engine::TweenRotation* turn = rotationTween()) turn->PlayForward();
    log().Log("touching collider");
    Invoke<&MeasurementTape::OnMeasuring>(kMeasuringDelay);
}

void MeasurementTape::OnMeasuring() {
    SetShown(ScaleOf(counter), true);
    Invoke<&MeasurementTape::OnMeasuringStart>(kStartDelay);
}

void MeasurementTape::OnMeasuringStart() {
    if (Running()) {
        PlayToolSound(&SoundManager::PlayTapeSound);
        // Strokes are numbered one above the counter: measurement 0 plays stroke 1, measurement 4
        // plays stroke 5.
        PlayStroke(static_cast<std::size_t>(counter) + 1);
    }
    // This is set even when no stroke was played; if counter has no fill widget, FixedUpdate
    // clears it again on its next step.
    isTouched = true;
    Invoke<&MeasurementTape::OnMeasuringFinished>(kFinishDelay);
}

void MeasurementTape::FixedUpdate() {
    if (!isTouched) return;
    engine::TextureWidget* fill = FillOf(counter);
    if (!fill) {
        isTouched = false;
        return;
    }
    // A fill was found, so counter is between 0 and 4 here and the cast cannot meet a negative
    // value.
    const Fill& rule = kFills[static_cast<std::size_t>(counter)];
    fill->fillAmount = std::min(1.0f, fill->fillAmount + rule.perStep);
    // Each measurement has its own stopping point, which may lie short of a full ruler. For
    // instance, a perStep of 0.25 with a stopAbove of 0.6 would go 0.25, 0.5, 0.75 and stop there,
    // since the value must exceed the limit.
    if (fill->fillAmount > rule.stopAbove) isTouched = false;
}

void MeasurementTape::OnMeasuringFinished() {
    StopToolSound();
    engine::Node* label = Entry(bodySizeLabels, counter);
    if (engine::TweenScale* pop = PopUpOf(label)) pop->PlayForward();
    SetShown(label, true);
    secondCheck = false;
    SetShown(ScaleOf(counter), false);
    isTapeTouched = true;
    ShowToolPicture(tapeOnScreen);
    // The tape travels back still locked; it is unlocked in OnMeasuringReset, the same call that
    // moves counter on, so the next contact belongs to the next measurement.
    ReturnTool();
    // Hiding the finished spot takes it out of play before the next one is shown.
    SetShown(SpotOf(counter), false);
    Invoke<&MeasurementTape::OnMeasuringReset>(kResetDelay);
}

void MeasurementTape::OnMeasuringReset() {
    // The counter has not moved yet, so this is the label that OnMeasuringFinished popped up.
    engine::Node* label = Entry(bodySizeLabels, counter);
    if (engine::TweenScale* pop = PopUpOf(label)) pop->PlayReverse();
    SetShown(label, false);
    UnlockTool();
    // Each case up to 3 shows the spot and hint of the following measurement: after 0 come
    // breastContainer and hint 1. Case 4 is the last, so the tape's own node is switched off
    // instead.
    switch (counter) {
        case 0:
            SetShown(breastContainer.get(), true);
            SetShown(Entry(gesture, 1), true);
            break;
        case 1:
            SetShown(Entry(gesture, 2), true);
            SetShown(darmyanWalaContainer.get(), true);
            break;
        case 2:
            SetShown(Entry(gesture, 3), true);
            SetShown(hipContainer.get(), true);
            break;
        case 3:
            SetShown(Entry(gesture, 4), true);
            SetShown(armContainer.get(), true);
            break;
        case 4:
            node().SetActive(false);
            PlayShineBurst();
            break;
        default:
            break;
    }
    // This comes last because the label and the switch need the old value. After the final
    // measurement it becomes 5, for which ScaleOf, FillOf and SpotOf give null.
    ++counter;
}

engine::Node* MeasurementTape::ScaleOf(int measurement) const {
    switch (measurement) {
        case 0:
            return scale.get();
        case 1:
            return NodeOf(breastScale);
        case 2:
            return NodeOf(darmyanWalaScale);
        case 3:
            return NodeOf(hipScale);
        case 4:
            return NodeOf(armScale);
        default:
            return nullptr;
    }
}

engine::TextureWidget* MeasurementTape::FillOf(int measurement) const {
    switch (measurement) {
        case 0:
            return scaleFill.get();
        case 1:
            return breastScale.get();
        case 2:
            return darmyanWalaScale.get();
        case 3:
            return hipScale.get();
        case 4:
            return armScale.get();
        default:
            return nullptr;
    }
}

engine::Node* MeasurementTape::SpotOf(int measurement) const {
    switch (measurement) {
        case 0:
            return container.get();
        case 1:
            return breastContainer.get();
        case 2:
            return darmyanWalaContainer.get();
        case 3:
            return hipContainer.get();
        case 4:
            return armContainer.get();
        default:
            return nullptr;
    }
}

engine::Node* MeasurementTape::Entry(const std::vector<engine::Ref<engine::Node>>& nodes, int index) const {
    // An index outside the list gives null, just as an empty slot does, so a list shorter than the
    // number of measurements is tolerated.
    if (index < 0 || index >= static_cast<int>(nodes.size())) return nullptr;
    return nodes[static_cast<std::size_t>(index)].get();
}

void MeasurementTape::Describe(engine::Describer& d) {
    d.Field("bodySizeLabels", bodySizeLabels);
    d.Field("tapeOnScreen", tapeOnScreen);
    d.Field("tapeOnTable", tapeOnTable);
    d.Field("scale", scale);
    d.Field("scaleFill", scaleFill);
    d.Field("container", container);
    d.Field("breastContainer", breastContainer);
    d.Field("breastScale", breastScale);
    d.Field("darmyanWalaContainer", darmyanWalaContainer);
    d.Field("darmyanWalaScale", darmyanWalaScale);
    d.Field("hipContainer", hipContainer);
    d.Field("hipScale", hipScale);
    d.Field("armContainer", armContainer);
    d.Field("armScale", armScale);
    d.Field("blackLayer", blackLayer);
    d.Field("popup", popup);
    d.Field("isTouched", isTouched);
    d.Field("isTapeTouched", isTapeTouched);
    d.Field("secondCheck", secondCheck);
    d.Field("gesture", gesture);
    d.Field("counter", counter);
    DescribeMethods(d);
}

}  // namespace game
