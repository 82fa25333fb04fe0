/*
 * Looks up, or creates on demand, the registry component of a World, trying a process-wide cached
 * reference before searching that world, and keeps the set of type names marked as quitting.
 */
#include "game/core/SingletonRegistry.h"

#include "engine/core/World.h"

namespace game {
namespace {

engine::Ref<SingletonRegistry>& Cached() {
    static engine::Ref<SingletonRegistry> cached;
    return cached;
}

}  // namespace

SingletonRegistry* SingletonRegistry::Find(engine::World& world) {
    SingletonRegistry* registry = Cached().get();
    // The cache is shared by all worlds, so a hit counts only if it belongs to the world asked
    // for; without this test a second World would be handed the first one's registry.
    if (registry && &registry->world() == &world) return registry;
    registry = world.FindObjectOfType<SingletonRegistry>(true);
    if (registry) Cached() = registry;
    return registry;
}

SingletonRegistry& SingletonRegistry::Of(engine::World& world) {
    SingletonRegistry* registry = Find(world);
    if (!registry) {
        engine::Node& node = world.CreateNode("(singletons)");
        node.dontDestroyOnLoad = true;
        registry = &node.AddComponent<SingletonRegistry>();
    }
    Cached() = registry;
    return *registry;
}

bool SingletonRegistry::IsQuitting(std::string_view typeName) const {
    return quitting_.find(typeName) != quitting_.end();
}

void SingletonRegistry::SetQuitting(std::string_view typeName, bool quitting) {
    if (quitting) {
        // Marking a name twice leaves one entry, and clearing an absent name does nothing.
        quitting_.emplace(typeName);
    } else if (auto it = quitting_.find(typeName); it != quitting_.end()) {
        quitting_.erase(it);
    }
}

void SingletonRegistry::Describe(engine::Describer& d) { d.Field("quitting", quitting_); }

}  // namespace game
