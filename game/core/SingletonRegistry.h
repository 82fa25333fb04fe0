#pragma once
// Per-world state of the singleton base: which singleton types refuse lookups because their
// instance went away at application quit. It lives on a hidden node that survives scene loads,
// so every World (one per run, one per test) starts clean.
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace game {

class SingletonRegistry final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SingletonRegistry";
    std::string_view TypeName() const override { return kTypeName; }

    // The world's registry, created on first use. Not from OnDestroy or OnDisable: the World
    // may be walking its component list then.
    static SingletonRegistry& Of(engine::World& world);
    // The world's registry if it has one; never creates.
    static SingletonRegistry* Find(engine::World& world);

    bool IsQuitting(std::string_view typeName) const;
    void SetQuitting(std::string_view typeName, bool quitting);

protected:
    void Describe(engine::Describer& d) override;

private:
    std::set<std::string, std::less<>> quitting_;
};

}  // namespace game
