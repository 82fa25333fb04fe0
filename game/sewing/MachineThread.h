#pragma once
// The thread piece of the set-up (see MachinePiece): touchable once the cloth is placed. On the
// machine it switches the target's collider off, so no second contact can begin, glides onto the
// spool pin and 1.5 s later pushes the stitching screen.
#include <string_view>

#include "game/sewing/MachinePiece.h"

namespace game {

class MachineThread final : public MachinePiece {
public:
    static constexpr std::string_view kTypeName = "MachineThread";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnGestureOn", engine::Fn<&MachineThread::TurnGestureOn>);
        d.Method("OnThreadsFinished", engine::Fn<&MachineThread::OnThreadsFinished>);
    }

    static constexpr float kHandOverDelay = 1.5f;
    static constexpr engine::Vec3 kOffset = {0.22f, 0.3f, 0};  // from the target, world units

    // Shows the hint until the thread is in place.
    void TurnGestureOn();

protected:
    engine::Vec3 DestinationOffset() const override { return kOffset; }
    void ActOnTarget(engine::BoxCollider& target) override;
    void ScheduleHandOver() override { Invoke<&MachineThread::OnThreadsFinished>(kHandOverDelay); }
    void Describe(engine::Describer& d) override;

private:
    void OnThreadsFinished();
};

}  // namespace game
