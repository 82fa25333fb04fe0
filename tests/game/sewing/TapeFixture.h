#pragma once
// The measuring step reduced to what the tape needs, at known places: five spots in a row,
// each holding a target tagged "MeterTape"; a scale, a size label under its pop-up parent and
// a hint per measurement; the sound manager with its loop channel and the tape clip; the shine
// particles. Touches go through the real input path.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/DragObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/sewing/MeasurementTape.h"
#include "game/sewing/ToolController.h"
#include "tests/game/GameFixture.h"

namespace sewingtest {

using engine::Node;
using engine::Vec3;

class TapeTest : public gametest::GameTest {
protected:
    static constexpr int kCount = game::MeasurementTape::kMeasurementCount;
    static constexpr Vec3 kRest = {1.2f, -0.7f, 0};
    static constexpr Vec3 kStrokeRun = {0.25f, 0, 0};
    static constexpr Vec3 kAway = {-1.3f, -0.8f, 0};  // touches no target
    static constexpr Vec3 kOffTarget = {0.2f, 0.1f, 0};  // still overlaps, so the move shows
    static constexpr double kFrame = 1.0 / 60.0;

    static Vec3 TargetAt(int i) { return {-0.9f + 0.4f * static_cast<float>(i), 0.4f, 0}; }

    Node* tapeNode = nullptr;
    game::MeasurementTape* tape = nullptr;
    game::ToolController* controller = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::DragObject* drag = nullptr;
    engine::TextureWidget* picture = nullptr;
    engine::TweenRotation* turn = nullptr;
    std::array<Node*, kCount> spots{}, scales{}, labels{}, hints{};
    std::array<engine::TextureWidget*, kCount> fills{};
    std::array<engine::TweenScale*, kCount> pops{};
    std::array<engine::TweenPosition*, kCount> strokes{};
    engine::AudioSource* loop = nullptr;
    engine::ParticleEmitter* sparkles = nullptr;
    engine::Vec2 pointer;

    void SetUp() override { Build(); }

    void Build() {
        {
            engine::World::ConstructionScope scope(*world);
            BuildSound();
            BuildShine();
            Node& screen = world->CreateNode("Screen");
            for (int i = 0; i < kCount; ++i) BuildMeasurement(screen, i);
            BuildTape(screen);
            for (int i = 1; i < kCount; ++i) {
                spots[i]->SetActive(false);
                hints[i]->SetActive(false);
            }
        }
        // The resting point is committed 1 s after the first frame.
        Seconds(1.1);
    }

    template <class T>
    T Field(const char* name) const {
        return tape->GetField(name).get<T>();
    }
    int counter() const { return Field<int>("counter"); }
    bool secondCheck() const { return Field<bool>("secondCheck"); }
    double Now() const { return world->time().time; }
    void StepTo(double t) {
        while (Now() < t - 1e-4) Frames(1);
    }

    engine::Vec2 Screen(Vec3 w) const { return world->viewport.WorldToScreen({w.x, w.y}); }
    void Press() {
        pointer = Screen(tapeNode->position());
        world->input().PointerDown(pointer);
        Frames(1);
    }
    void MovePointerTo(Vec3 w) {
        pointer = Screen(w);
        world->input().PointerMove(pointer);
        Frames(1);
    }
    void Release() {
        world->input().PointerUp(pointer);
        Frames(1);
    }
    // Presses the tape and brings it onto the target of spot i; returns the game time of the
    // frame whose physics step saw the contact begin. The finger stays down.
    double TouchSpot(int i) {
        Press();
        MovePointerTo(TargetAt(i) + kOffTarget);
        for (int guard = 0; guard < 10 && !secondCheck(); ++guard) Frames(1);
        EXPECT_TRUE(secondCheck()) << "no contact with spot " << i;
        return Now();
    }
    // One whole measurement, from the press to the reset.
    void MeasureOnce(int i) {
        const double contact = TouchSpot(i);
        Release();
        StepTo(contact + 4.5 + 2 * kFrame);
    }

    static bool Shown(const Node* node) { return node && node->activeInHierarchy(); }
    static float Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }

private:
    void BuildSound() {
        Node& node = world->CreateNode("SoundManager");
        node.AddComponent<engine::AudioSource>();
        Node& loopNode = node.AddChild("InGameLoop");
        loop = &loopNode.AddComponent<engine::AudioSource>();
        loop->loop = true;
        auto& sound = node.AddComponent<game::SoundManager>();
        sound.inGameLoopAudioSource = loop;
        sound.measuringTapeSound = null.resources.LoadAudioClip("Sounds/MeasuringTape");
    }
    void BuildShine() {
        Node& node = world->CreateNode("ShineParticles");
        sparkles = &node.AddComponent<engine::ParticleEmitter>();
        node.AddComponent<engine::AudioSource>();
        node.AddComponent<game::EmitShineParticles>();
    }
    void BuildMeasurement(Node& screen, int i) {
        const std::string n = std::to_string(i);
        spots[i] = &screen.AddChild("Spot" + n);
        spots[i]->localPosition = TargetAt(i);
        Node& target = spots[i]->AddChild("Target");
        target.tag = "MeterTape";
        target.AddComponent<engine::BoxCollider>().size = {0.3f, 0.2f, 0};

        scales[i] = &screen.AddChild("Scale" + n);
        fills[i] = &scales[i]->AddComponent<engine::TextureWidget>();
        fills[i]->fillAmount = 0;
        scales[i]->SetActive(false);

        Node& pop = screen.AddChild("LabelPop" + n);
        pops[i] = &pop.AddComponent<engine::TweenScale>();
        pops[i]->from = {0.3f, 0.3f, 1};
        pops[i]->duration = 0.3f;
        pops[i]->SetEnabled(false);
        labels[i] = &pop.AddChild("Label" + n);
        labels[i]->AddComponent<engine::TextureWidget>();
        labels[i]->SetActive(false);

        hints[i] = &screen.AddChild("Hint" + n);
        hints[i]->AddComponent<engine::TextureWidget>();
    }
    void BuildTape(Node& screen) {
        tapeNode = &screen.AddChild("Tape");
        tapeNode->localPosition = kRest;
        picture = &tapeNode->AddComponent<engine::TextureWidget>();
        collider = &tapeNode->AddComponent<engine::BoxCollider>();
        collider->isTool = true;
        collider->size = {0.2f, 0.2f, 0};
        drag = &tapeNode->AddComponent<engine::DragObject>();
        controller = &tapeNode->AddComponent<game::ToolController>();
        controller->initial_pos_flag = true;
        tapeNode->AddComponent<engine::TweenPosition>().SetEnabled(false);
        for (int i = 0; i < kCount; ++i) {
            strokes[i] = &tapeNode->AddComponent<engine::TweenPosition>();
            strokes[i]->from = TargetAt(i);
            strokes[i]->to = TargetAt(i) + kStrokeRun;
            strokes[i]->duration = 1.0f;
            strokes[i]->SetEnabled(false);
        }
        turn = &tapeNode->AddComponent<engine::TweenRotation>();
        turn->to = {0, 0, -100};
        turn->duration = 0.5f;
        turn->SetEnabled(false);

        tape = &tapeNode->AddComponent<game::MeasurementTape>();
        null.resources.sizes["Tape/OnScreen"] = {400, 130};
        null.resources.sizes["Tape/OnTable"] = {420, 150};
        tape->tapeOnScreen = null.resources.LoadTexture("Tape/OnScreen");
        tape->tapeOnTable = null.resources.LoadTexture("Tape/OnTable");
        picture->SetTexture(tape->tapeOnScreen);
        picture->MakePixelPerfect();
        for (int i = 0; i < kCount; ++i) {
            tape->bodySizeLabels.emplace_back(labels[i]);
            tape->gesture.emplace_back(hints[i]);
        }
        tape->scale = scales[0];
        tape->scaleFill = fills[0];
        tape->container = spots[0];
        tape->breastContainer = spots[1];
        tape->breastScale = fills[1];
        tape->darmyanWalaContainer = spots[2];
        tape->darmyanWalaScale = fills[2];
        tape->hipContainer = spots[3];
        tape->hipScale = fills[3];
        tape->armContainer = spots[4];
        tape->armScale = fills[4];
    }
};

}  // namespace sewingtest
