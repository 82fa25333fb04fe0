#pragma once
// The gameplay panel as its screen builds it (scene::BuildGamePlayPanel), beside the game
// manager, the sound manager with its loop channel and every clip, and the shine particles.
// The parts under test are read back from the components' fields; touches go through the real
// input path. A tool is brought onto a target in one pointer move, so it meets that target and
// no other on the way.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/DragObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/menus/SoundManager.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/sewing/ChalkLines.h"
#include "game/sewing/GamePlay.h"
#include "game/sewing/Ironing.h"
#include "game/sewing/Pins.h"
#include "game/sewing/Scissor.h"
#include "game/sewing/SprayBottle.h"
#include "game/sewing/ToolController.h"
#include "scene/SoundClips.h"
#include "scene/sewing/GamePlayScreen.h"
#include "tests/game/GameFixture.h"

namespace sewingtest {

using engine::Node;
using engine::Vec3;

class GamePlayTest : public gametest::GameTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kPixel = engine::kWorldPerDesignPixel;
    static constexpr const char* kEdgeTags[4] = {"LineLeft", "LineBottom", "LineTop", "LineRight"};

    game::GameManager* gm = nullptr;
    game::GamePlay* panel = nullptr;
    game::SprayBottle* spray = nullptr;
    game::Ironing* iron = nullptr;
    game::ChalkLines* chalk = nullptr;
    std::vector<game::Pins*> pins;
    game::Scissor* scissor = nullptr;
    std::map<std::string, Node*, std::less<>> edges;  // by tag
    Node* sheet = nullptr;                            // the cloth area, "ShowerBottleL"
    engine::AudioSource* loop = nullptr;
    engine::ParticleEmitter* sparkles = nullptr;
    engine::Vec2 pointer;

    void SetUp() override {
        Build();
        Frames(1);  // the panel starts
    }

    // The screen as the navigation controller shows it, before its first frame.
    void Build() {
        {
            engine::World::ConstructionScope scope(*world);
            BuildManagers();
            scene::BuildGamePlayPanel(*world, world->CreateNode("Screen"));
        }
        ReadParts();
    }

    double Now() const { return world->time().time; }
    void StepTo(double t) {
        while (Now() < t - 1e-4) Frames(1);
    }
    // Exactly n physics steps: frames of one fixed step each.
    void PhysicsSteps(int n) {
        for (int i = 0; i < n; ++i) world->Step(world->time().fixedDeltaTime);
    }

    template <class T>
    static T Field(const engine::Component& c, const char* name) {
        return c.GetField(name).get<T>();
    }
    static bool Shown(const Node* node) { return node && node->activeInHierarchy(); }
    // Off as a child sees it: hidden, or its picture switched off.
    static bool Visible(const Node* node) {
        if (!Shown(node)) return false;
        auto* widget = node->GetComponent<engine::TextureWidget>();
        return !widget || widget->enabled();
    }
    static engine::BoxCollider* ColliderOf(const Node& node) { return node.GetComponent<engine::BoxCollider>(); }
    static engine::Vec2 ColliderCentre(const Node& node) {
        engine::Vec2 corners[4];
        ColliderOf(node)->WorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    engine::Vec2 Screen(engine::Vec2 w) const { return world->viewport.WorldToScreen(w); }

    void Press(const Node& tool) {
        pointer = Screen(ColliderCentre(tool));
        world->input().PointerDown(pointer);
        Frames(1);
    }
    // The held tool's collider, in one move, onto the middle of the target's.
    void JumpOnto(const Node& target) {
        pointer = Screen(ColliderCentre(target));
        world->input().PointerMove(pointer);
        Frames(1);
    }
    void MovePointerBy(engine::Vec2 worldDelta) {
        pointer = Screen(world->viewport.ScreenToWorld(pointer) + worldDelta);
        world->input().PointerMove(pointer);
        Frames(1);
    }
    void Release() {
        world->input().PointerUp(pointer);
        Frames(1);
    }
    // Presses the tool and brings it onto the target; returns the game time of the frame whose
    // physics step saw the contact (the tool locks itself there). The finger stays down.
    double Touch(const Node& tool, const Node& target) {
        Press(tool);
        JumpOnto(target);
        for (int guard = 0; guard < 4 && ColliderOf(tool)->enabled(); ++guard) Frames(1);
        EXPECT_FALSE(ColliderOf(tool)->enabled()) << tool.name() << " did not take " << target.name();
        return Now();
    }

    // A step container shown as the step before shows it: it slides in, lands, and its tools
    // commit their resting places there.
    void ShowContainer(Node* container) {
        ASSERT_NE(container, nullptr);
        container->SetActive(true);
        Seconds(0.6 + game::ToolController::kSceneCaptureCommitSeconds + 0.1);
    }
    void ShowChalkBox() { ShowContainer(chalk->chalkBox.get()); }
    void ShowPins() { ShowContainer(pins.front()->pinsContainer.get()); }
    void ShowScissors() { ShowContainer(scissor->scissorContainer.get()); }

    // One whole chalk line, from the press to the reset.
    void DrawLine(const char* tag) {
        const double t0 = Touch(chalk->node(), *edges[tag]);
        Release();
        StepTo(t0 + 3.2 + 2 * kFrame);
    }
    // A pin onto an edge, and released.
    void PlacePin(game::Pins& pin, const char* tag) {
        Touch(pin.node(), *edges[tag]);
        Release();
    }
    void Cut(const char* tag) {
        const double t0 = Touch(scissor->node(), *edges[tag]);
        Release();
        StepTo(t0 + 4.0 + 2 * kFrame);
    }

    int LinesSaying(const std::string& message) const {
        int n = 0;
        for (const auto& line : null.log.Lines()) n += line.message == message ? 1 : 0;
        return n;
    }

private:
    void BuildManagers() {
        Node& manager = world->CreateNode("GameManager");
        manager.tag = "GameManager";
        gm = &manager.AddComponent<game::GameManager>();

        Node& sound = world->CreateNode("SoundManager");
        sound.AddComponent<engine::AudioSource>();
        Node& loopNode = sound.AddChild("InGameLoop");
        loop = &loopNode.AddComponent<engine::AudioSource>();
        loop->loop = true;
        auto& sounds = sound.AddComponent<game::SoundManager>();
        sounds.inGameLoopAudioSource = loop;
        scene::BindSoundClips(sounds, null.resources);

        Node& shine = world->CreateNode("ShineParticles");
        sparkles = &shine.AddComponent<engine::ParticleEmitter>();
        shine.AddComponent<engine::AudioSource>();
        shine.AddComponent<game::EmitShineParticles>();
    }
    void ReadParts() {
        panel = world->FindObjectOfType<game::GamePlay>(true);
        spray = world->FindObjectOfType<game::SprayBottle>(true);
        iron = world->FindObjectOfType<game::Ironing>(true);
        chalk = world->FindObjectOfType<game::ChalkLines>(true);
        pins = world->FindObjectsOfType<game::Pins>(true);
        scissor = world->FindObjectOfType<game::Scissor>(true);
        ASSERT_TRUE(panel && spray && iron && chalk && scissor);
        ASSERT_EQ(pins.size(), static_cast<std::size_t>(game::Pins::kPinCount));
        world->ForEachNode([&](Node& n) {
            for (const char* tag : kEdgeTags)
                if (n.tag == tag) edges[tag] = &n;
            if (n.tag == game::SprayBottle::kTargetTag) sheet = &n;
        });
        ASSERT_EQ(edges.size(), 4u);
        ASSERT_NE(sheet, nullptr);
    }
};

}  // namespace sewingtest
