#include "game/sewing/MachineNeedle.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"

namespace game {

void MachineNeedle::OnTriggerEnter(engine::BoxCollider& other) {
    const bool side = HasTag(other, kSideTag);
    if (!side && !HasTag(other, kFinalTag)) return;
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (gm && gm->IsGameOver) return;
    if (gm) gm->IsGameOver = true;
    StopNeedle();
    if (side) {
        SetShown(crack.get(), true);
        SetShown(refreshButton.get(), true);
        StopToolSound();
        if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->PlayGameOverSound();
        log().Log("MachineNeedle: the needle touched a side");
        return;
    }
    StopToolSound();
    PlayShineBurst();
    Invoke<&MachineNeedle::OnStitchingFinished>(kFinishedDelay);
}

void MachineNeedle::StopNeedle() {
    if (engine::TweenPosition* bob = positionTween(0)) bob->SetEnabled(false);
}

void MachineNeedle::OnStitchingFinished() {
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::DressupPanel);
}

void MachineNeedle::Describe(engine::Describer& d) {
    d.Field("crack", crack);
    d.Field("refreshButton", refreshButton);
    DescribeMethods(d);
}

}  // namespace game
