#pragma once
// The machine piece of the set-up (see MachinePiece): dragged onto the machine's place, it shows
// its placed picture and the spool pin, glides onto the target itself and, 1 s later, hands over
// to the cloth piece.
#include <memory>
#include <string_view>

#include "engine/services/Resources.h"
#include "game/sewing/MachinePiece.h"

namespace game {

class StitchMachine final : public MachinePiece {
public:
    static constexpr std::string_view kTypeName = "StitchMachine";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&StitchMachine::TurnGestureOn>);
        d.Method("OnMachinePosFinished", engine::Fn<&StitchMachine::OnMachinePosFinished>);
    }

    static constexpr float kHandOverDelay = kMoveToTargetSeconds;

    std::shared_ptr<const engine::Texture> machineOnScreen;
    engine::Ref<engine::Node> pins;              // shown at the contact
    engine::Ref<engine::BoxCollider> cloth;      // the cloth piece's, enabled at the hand-over
    engine::Ref<engine::TweenScale> clothScale;  // the cloth piece's pulse
    engine::Ref<engine::Node> clothGesture;      // the cloth piece's hint

    void TurnGestureOn();

protected:
    void SwapPicture() override;
    void ScheduleHandOver() override { Invoke<&StitchMachine::OnMachinePosFinished>(kHandOverDelay); }
    void Describe(engine::Describer& d) override;

private:
    void OnMachinePosFinished();
};

}  // namespace game
