#pragma once
// What the driver asks of the game's navigation: the stack of screen states and a jump to a state
// by name, as a tester jumps to a screen. The game registers its implementation as a World
// service (World::RegisterService<NavigationStack>); the engine knows no state or class names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NavigationStack {
public:
    // State names, bottom first.
    virtual std::vector<std::string> StackNames() const = 0;
    // The states a push can show, in the game's order.
    virtual std::vector<std::string> PushableStates() const = 0;
    // Shows a state as the game's own push would; a reason when the name is unknown or the state
    // has no screen, and then nothing changes.
    virtual std::optional<std::string> PushStateNamed(std::string_view state) = 0;

protected:
    ~NavigationStack() = default;
};

}  // namespace engine
