#pragma once
// The measuring step: five measurements of the girl with the tape, always in the same order
// (shoulders, breast, waist, hip, arm). For each one the player drags the tape onto the spot
// shown; the tape snaps onto the target, a scale fills, the size label pops up and the tape
// glides back. After the fifth the tape is hidden and the shine burst plays.
//
// One measurement, from the contact with a node tagged "MeterTape":
//   0 s    tape locked (collider, drag, controller off) and moving onto the target for 1 s
//   1 s    OnMeasuring: the scale is shown
//   1.5 s  OnMeasuringStart: tape sound, stroke tween counter + 1, the fill grows per physics step
//   3.5 s  OnMeasuringFinished: sound off, label pops up, scale and spot hidden, tape glides back
//   4.5 s  OnMeasuringReset: label gone, next spot and hint shown, tape can be taken again
// Which "MeterTape" node was touched decides only where the tape moves; counter decides which
// measurement runs. A release schedules the current hint 3 s later unless a measurement runs.
// A screen left mid-measurement (home, restart) takes the tape sound with it: the loop channel
// outlives the screen, and the chain that would stop it dies with the tape.
//
// The scene's starting visibility: the tape, container and hint 0 shown; the other spots, all
// scales, labels and hints 1 to 4 hidden; each label's parent carries its pop-up scale tween.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/services/Resources.h"
#include "game/sewing/ToolStep.h"

namespace engine {
class TextureWidget;
class TweenScale;
}  // namespace engine

namespace game {

class MeasurementTape final : public ToolStep {
public:
    static constexpr std::string_view kTypeName = "MeasurementTape";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("turnGestureOn", engine::Fn<&MeasurementTape::turnGestureOn>);
        d.Method("OnMeasuring", engine::Fn<&MeasurementTape::OnMeasuring>);
        d.Method("OnMeasuringStart", engine::Fn<&MeasurementTape::OnMeasuringStart>);
        d.Method("OnMeasuringFinished", engine::Fn<&MeasurementTape::OnMeasuringFinished>);
        d.Method("OnMeasuringReset", engine::Fn<&MeasurementTape::OnMeasuringReset>);
    }

    static constexpr std::string_view kTargetTag = "MeterTape";
    static constexpr int kMeasurementCount = 5;
    static constexpr int kArm = 4;
    // Contact to OnMeasuring: the chain goes on once the move onto the target has ended.
    static constexpr float kMeasuringDelay = kMoveToTargetSeconds;
    static constexpr float kStartDelay = 0.5f;   // OnMeasuring to OnMeasuringStart
    static constexpr float kFinishDelay = 2.0f;  // OnMeasuringStart to OnMeasuringFinished
    static constexpr float kResetDelay = 1.0f;   // OnMeasuringFinished to OnMeasuringReset
    static constexpr float kHintDelay = 3.0f;    // release to turnGestureOn

    // Fill added per physics step, and the fill above which it stops, by measurement.
    struct Fill {
        float perStep;
        float stopAbove;
    };
    static constexpr std::array<Fill, kMeasurementCount> kFills = {{
        {0.0157f, 0.8f},
        {0.0167f, 0.8f},
        {0.013f, 0.8f},
        {0.014f, 0.8f},
        {0.021f, 1.0f},  // the arm: grows until full and stays full
    }};

    std::vector<engine::Ref<engine::Node>> bodySizeLabels;  // label i of measurement i
    std::shared_ptr<const engine::Texture> tapeOnScreen;    // while not held
    std::shared_ptr<const engine::Texture> tapeOnTable;     // while held
    engine::Ref<engine::Node> scale;
    engine::Ref<engine::TextureWidget> scaleFill;
    engine::Ref<engine::Node> container;
    engine::Ref<engine::Node> breastContainer;
    engine::Ref<engine::TextureWidget> breastScale;  // its node is the scale
    engine::Ref<engine::Node> darmyanWalaContainer;
    engine::Ref<engine::TextureWidget> darmyanWalaScale;
    engine::Ref<engine::Node> hipContainer;
    engine::Ref<engine::TextureWidget> hipScale;
    engine::Ref<engine::Node> armContainer;
    engine::Ref<engine::TextureWidget> armScale;
    engine::Ref<engine::Node> blackLayer;   // for the scene's own use
    engine::Ref<engine::TweenScale> popup;  // for the scene's own use

private:
    bool isTouched = false;      // the current fill grows
    bool isTapeTouched = false;  // false while a measurement runs: a release changes nothing
    bool secondCheck = false;    // a measurement runs: the hint stays off

public:
    std::vector<engine::Ref<engine::Node>> gesture;  // hint i of measurement i

    void OnPress(bool isPressed) override;
    void turnGestureOn();
    void OnTriggerEnter(engine::BoxCollider& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void Describe(engine::Describer& d) override;

private:
    void OnMeasuring();
    void OnMeasuringStart();
    void OnMeasuringFinished();
    void OnMeasuringReset();

    bool Running() const { return counter >= 0 && counter < kMeasurementCount; }
    engine::Node* ScaleOf(int measurement) const;
    engine::TextureWidget* FillOf(int measurement) const;
    engine::Node* SpotOf(int measurement) const;
    engine::Node* Entry(const std::vector<engine::Ref<engine::Node>>& nodes, int index) const;

    int counter = 0;  // the current measurement; kMeasurementCount once all are done
};

}  // namespace game
