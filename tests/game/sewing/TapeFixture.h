#pragma once
// The measuring step as the measurement screen builds it (scene::BuildSelectionScreenPanel),
// beside the sound manager with its loop channel and the tape clip, and the shine particles.
// The parts under test are read back from the tape's own fields; touches go through the real
// input path.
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
#include "scene/sewing/MeasurementScreen.h"
#include "tests/game/GameFixture.h"

namespace sewingtest {

using engine::Node;
using engine::Vec3;

class TapeTest : public gametest::GameTest {
protected:
    static constexpr int kCount = game::MeasurementTape::kMeasurementCount;
    static constexpr Vec3 kOffTarget = {0.2f, 0.1f, 0};  // still overlaps, so the move shows
    static constexpr double kFrame = 1.0 / 60.0;

    // Read from the built screen: where the tape rests, and the run of the first stroke.
    Vec3 kRest;
    Vec3 kStrokeRun;
    Vec3 TargetAt(int i) const { return targets[i]->position(); }

    Node* tapeNode = nullptr;
    game::MeasurementTape* tape = nullptr;
    game::ToolController* controller = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::DragObject* drag = nullptr;
    engine::TextureWidget* picture = nullptr;
    engine::TweenRotation* turn = nullptr;
    std::array<Node*, kCount> spots{}, targets{}, scales{}, labels{}, hints{};
    std::array<engine::TextureWidget*, kCount> fills{};
    std::array<engine::TweenScale*, kCount> pops{};
    std::array<engine::TweenPosition*, kCount> strokes{};
    engine::AudioSource* loop = nullptr;
    engine::ParticleEmitter* sparkles = nullptr;
    engine::Vec2 pointer;

    void SetUp() override { Build(); }

    void Build() {
        null.resources.sizes["Sewing/TapeOnScreen"] = {400, 130};
        null.resources.sizes["Sewing/TapeOnTable"] = {420, 150};
        {
            engine::World::ConstructionScope scope(*world);
            BuildSound();
            BuildShine();
            scene::BuildSelectionScreenPanel(*world, world->CreateNode("Screen"));
        }
        ReadParts();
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
    void ReadParts() {
        tape = world->FindObjectOfType<game::MeasurementTape>(true);
        ASSERT_NE(tape, nullptr);
        tapeNode = &tape->node();
        picture = tapeNode->GetComponent<engine::TextureWidget>();
        collider = tapeNode->GetComponent<engine::BoxCollider>();
        drag = tapeNode->GetComponent<engine::DragObject>();
        controller = tapeNode->GetComponent<game::ToolController>();
        turn = tape->rotationTween();
        // An end the arm's own turn never reaches, which the tests read back.
        turn->to = {0, 0, -100};
        spots = {tape->container.get(), tape->breastContainer.get(), tape->darmyanWalaContainer.get(),
                 tape->hipContainer.get(), tape->armContainer.get()};
        fills = {tape->scaleFill.get(), tape->breastScale.get(), tape->darmyanWalaScale.get(), tape->hipScale.get(),
                 tape->armScale.get()};
        for (int i = 0; i < kCount; ++i) {
            scales[i] = &fills[i]->node();
            labels[i] = tape->bodySizeLabels[i].get();
            hints[i] = tape->gesture[i].get();
            pops[i] = labels[i]->parent()->GetComponent<engine::TweenScale>();
            strokes[i] = tape->positionTween(static_cast<std::size_t>(i) + 1);
            spots[i]->world().ForEachNode([&](Node& n) {
                if (n.tag == game::MeasurementTape::kTargetTag && n.IsChildOf(*spots[i])) targets[i] = &n;
            });
        }
        kRest = tapeNode->position();
        kStrokeRun = strokes[0]->to - strokes[0]->from;
    }
};

}  // namespace sewingtest
