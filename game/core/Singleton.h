#pragma once
// Base of the game's service components: one live object per type, found or created on first
// use through Instance(world). T is the derived class and names itself with a static kTypeName.
//
//   class SoundManager final : public Singleton<SoundManager> {
//   public:
//       static constexpr std::string_view kTypeName = "SoundManager";
//       ...
//   };
//   Singleton<SoundManager>::Instance(world())->PlayButtonClickSound();
//
// The instance found or created is the World's service of type T. Once it has been destroyed
// (application quit), Instance refuses to find or create one again and returns null; the
// refusal is kept per World, so every run and every test starts clean.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace game {

// Per-World state of the singleton base: the kinds whose instance went away at quit.
struct SingletonQuitting {
    std::set<std::string, std::less<>> kinds;
};

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance(engine::World& world) {
        if (applicationIsQuitting(world)) {
            world.log().Warning("[Singleton] Instance '" + std::string(T::kTypeName) +
                                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (T* registered = world.FindService<T>()) return registered;
        // Creating T runs its Awake, which may ask for the instance again: it then finds this one.
        const std::vector<T*> found = world.FindObjectsOfType<T>();
        T* instance = found.empty() ? nullptr : found.front();
        if (instance) world.RegisterService<T>(*instance);
        if (found.size() >= 2) {
            world.log().Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
            return instance;
        }
        if (!instance) {
            engine::Node& node = world.CreateNode("(singleton) " + FullTypeName());
            node.dontDestroyOnLoad = true;
            instance = &node.template AddComponent<T>();
            world.RegisterService<T>(*instance);
            world.log().Log("[Singleton] An instance of " + std::string(T::kTypeName) +
                            " is needed in the scene, so '" + node.name() + "' was created to survive scene loads.");
        } else {
            world.log().Log("[Singleton] Using instance already created: " + instance->node().name());
        }
        return instance;
    }

    static std::string FullTypeName() { return "game::" + std::string(T::kTypeName); }

protected:
    static bool applicationIsQuitting(engine::World& world) {
        return world.State<SingletonQuitting>().kinds.contains(T::kTypeName);
    }
    static void SetApplicationIsQuitting(engine::World& world, bool quitting) {
        auto& kinds = world.State<SingletonQuitting>().kinds;
        if (quitting)
            kinds.emplace(T::kTypeName);
        else if (auto it = kinds.find(T::kTypeName); it != kinds.end())
            kinds.erase(it);
    }

    // The instance going away means the application is quitting.
    void OnDestroy() override { SetApplicationIsQuitting(world(), true); }
};

}  // namespace game
