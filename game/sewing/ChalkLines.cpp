#include "game/sewing/ChalkLines.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"

namespace game {

void ChalkLines::OnPress(bool isPressed) {
    if (isPressed) {
        SetShown(gesture.get(), false);
        secondCheck = true;
        ShowTargetCircles(greenCircles, true);
        return;
    }
    ShowTargetCircles(greenCircles, false);
    // This shows the node, while OnTriggerEnter turned off the widget on it; the two switches are
    // separate, so a release after a contact does not bring the picture back.
    SetShown(gesture.get(), true);
}

void ChalkLines::TurnGestureOn() {
    SetWidgetEnabled(gesture.get(), true);
}

void ChalkLines::OnTriggerEnter(engine::BoxCollider& other) {
    const Edge* edge = RuleFor(kEdges, other);
    if (!edge) return;
    UseTargetCircle(greenCircles, edge->circle);
    SetWidgetEnabled(gesture.get(), false);
    otherPos = OffsetFrom(other.node(), edge->offset);
    // Goes off before the chalk glides onto the edge, so that the glide cannot touch it again and
    // count the line twice.
    other.SetEnabled(false);
    LockTool();
    MoveToTarget(otherPos);
    otherTexture = other.node().GetComponentInChildren<engine::TextureWidget>(true);
    ++linesCounter;
    // The rule points into kEdges, so the subtraction gives its index: LineTop gives 2, which
    // leads to OnTopLineStart.
    ScheduleStart(static_cast<std::size_t>(edge - kEdges.data()));
}

void ChalkLines::ScheduleStart(std::size_t edge) {
    switch (edge) {
        case 0:
            Invoke<&ChalkLines::OnLeftLineStart>(kStartDelay);
            break;
        case 1:
            Invoke<&ChalkLines::OnBottomLineStart>(kStartDelay);
            break;
        case 2:
            Invoke<&ChalkLines::OnTopLineStart>(kStartDelay);
            break;
        default:
            Invoke<&ChalkLines::OnRightLineStart>(kStartDelay);
            break;
    }
}

void ChalkLines::StartLine(const Edge& edge) {
    PlayToolSound(&SoundManager::PlayChalkSound);
    PlayStroke(edge.firstStroke);
    // Index 0 stands for no second stroke, as in the LineBottom entry.
    if (edge.secondStroke) PlayStroke(edge.secondStroke);
    isTouched = true;
    Invoke<&ChalkLines::OnLineFinished>(kLineSeconds);
}

// The fill runs on past OnLineFinished until the line is drawn.
void ChalkLines::FixedUpdate() {
    if (!isTouched) return;
    engine::TextureWidget* line = otherTexture.get();
    // Without a picture only the fill stops; OnLineFinished still comes on its timer and returns
    // the tool.
    if (!line) {
        isTouched = false;
        return;
    }
    line->fillAmount = std::min(1.0f, line->fillAmount + kFillPerStep);
    // Repeated additions of 0.02 may not land exactly on 1, so the end test sits slightly below
    // it.
    if (line->fillAmount > kDrawnAbove) isTouched = false;
}

void ChalkLines::OnLineFinished() {
    StopToolSound();
    secondCheck = false;
    ReturnTool();
    Invoke<&ChalkLines::OnChalkReset>(kResetDelay);
}

void ChalkLines::OnChalkReset() {
    if (linesCounter < kLineCount) {
        UnlockTool();
        return;
    }
    SetShown(gesture.get(), false);
    secondCheck = true;
    Invoke<&ChalkLines::OnChalkFinished>(kFinishDelay);
}

void ChalkLines::OnChalkFinished() {
    EnableColliders(chalkLines);
    SlideAway(chalkBox.get());
    SetShown(pinsContainer.get(), true);
    PlayShineBurst();
}

void ChalkLines::Describe(engine::Describer& d) {
    d.Field("chalkBox", chalkBox);
    d.Field("pinsContainer", pinsContainer);
    d.Field("chalkLines", chalkLines);
    d.Field("otherPos", otherPos);
    d.Field("otherTexture", otherTexture);
    d.Field("isTouched", isTouched);
    d.Field("secondCheck", secondCheck);
    d.Field("linesCounter", linesCounter);
    d.Field("gesture", gesture);
    d.Field("greenCircles", greenCircles);
    d.Field("isCompleted", isCompleted);
    DescribeMethods(d);
}

}  // namespace game
