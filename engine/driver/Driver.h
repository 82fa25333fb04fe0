#pragma once
// The automation driver: finds things by the names the game gives them (component types, field
// names, tags, button handler names) and acts through the real input path, so occlusion,
// disabled colliders and hidden nodes behave as under a child's finger. Every command answers
// with one JSON object: {"ok":true,...} or {"ok":false,"error":"..."}.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider;
class Button;
class Component;
class Node;
class World;

class Driver {
public:
    struct Hooks {
        // Advances one frame of `seconds` unscaled time (default: World::Step).
        std::function<void(double seconds)> step;
        // Log lines since the previous call, as {"level":..., "message":...} objects.
        std::function<nlohmann::json()> takeLog;
        // Writes a PNG of the current screen; an error text on failure.
        std::function<std::optional<std::string>(const std::filesystem::path&)> shot;
    };

    explicit Driver(World& world, Hooks hooks = {});

    // Runs one command line; never throws.
    nlohmann::json Execute(std::string_view line);
    bool quit() const { return quit_; }

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    int dragSteps = 12;  // pointer moves of a drag, one a frame

    // The same commands for in-process tests.
    nlohmann::json Wait(double seconds);
    nlohmann::json Frames(int count);
    // Frames as `Frames` runs them, without building an answer: for players in the same process
    // that step the game a frame at a time.
    void RunFrames(int count);
    nlohmann::json Click(std::string_view handler, std::string_view argument = {});
    nlohmann::json Drag(std::string_view component, std::string_view tag, double holdSeconds = 0.1);
    // Presses a shown component's collider (by its type, COMPONENT[#i]), or failing that a button
    // by its handler, and holds it until Release.
    nlohmann::json Press(std::string_view component, std::string_view argument = {});
    nlohmann::json MoveToTag(std::string_view tag);
    nlohmann::json MoveTo(Vec2 world);
    nlohmann::json Release();
    nlohmann::json KeyBack();
    nlohmann::json Get(std::string_view componentDotField);
    nlohmann::json Stack();
    // Pushes a navigation state by name through the game's navigation, then runs one frame.
    nlohmann::json Push(std::string_view state);
    nlohmann::json Prefs();
    nlohmann::json Log();
    nlohmann::json Shot(const std::filesystem::path& file);
    nlohmann::json Quit();

    static nlohmann::json Ok(nlohmann::json fields = nlohmann::json::object());
    static nlohmann::json Error(std::string message);

private:
    struct Pick {
        std::string name;
        int index = 0;
    };
    static std::optional<Pick> ParsePick(std::string_view text);
    Component* FindComponent(const Pick& pick, std::string& error) const;
    Node* FindTarget(const Pick& pick, std::string& error) const;
    // The first touchable button bound to the handler (and argument), with the screen point a
    // finger would touch; null with the reason otherwise.
    Button* FindButton(std::string_view handler, std::string_view argument, std::string& error, Vec2& point) const;
    // Screen point at the centre of a collider; an error when a touch there would miss it.
    std::optional<Vec2> TouchPoint(const BoxCollider& collider, std::string& error) const;
    void StepFrame();
    void GlideTo(Vec2 screen);

    World& world_;
    Hooks hooks_;
    bool quit_ = false;
    bool holding_ = false;
    Vec2 pointer_;  // screen pixels
};

}  // namespace engine
