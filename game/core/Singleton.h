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
// Once an instance has been destroyed (application quit), Instance refuses to find or create
// one again and returns null; the refusal is kept per World.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/core/SingletonRegistry.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance(engine::World& world) {
        if (applicationIsQuitting(world)) {
            world.log().Warning("[Singleton] Instance '" + std::string(T::kTypeName) +
                                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // Recursive: creating T runs its Awake, which may ask for the instance again.
        std::lock_guard<std::recursive_mutex> guard(Lock());
        SingletonRegistry::Of(world);  // so that the instance going away can be recorded
        T* instance = Cached().get();
        if (instance && &instance->world() != &world) instance = nullptr;  // left over from another World
        if (!instance) {
            const std::vector<T*> found = world.FindObjectsOfType<T>();
            instance = found.empty() ? nullptr : found.front();
            Cached() = instance;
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
                Cached() = instance;
                world.log().Log("[Singleton] An instance of " + std::string(T::kTypeName) +
                                " is needed in the scene, so '" + node.name() +
                                "' was created to survive scene loads.");
            } else {
                world.log().Log("[Singleton] Using instance already created: " + instance->node().name());
            }
        }
        return instance;
    }

    static std::string FullTypeName() { return "game::" + std::string(T::kTypeName); }

protected:
    static bool applicationIsQuitting(engine::World& world) {
        SingletonRegistry* registry = SingletonRegistry::Find(world);
        return registry && registry->IsQuitting(T::kTypeName);
    }
    // Called from OnDestroy, so it never creates the registry (Instance does).
    static void SetApplicationIsQuitting(engine::World& world, bool quitting) {
        if (SingletonRegistry* registry = SingletonRegistry::Find(world))
            registry->SetQuitting(T::kTypeName, quitting);
    }

    // The instance going away means the application is quitting.
    void OnDestroy() override { SetApplicationIsQuitting(world(), true); }

private:
    static engine::Ref<T>& Cached() {
        static engine::Ref<T> cached;
        return cached;
    }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

}  // namespace game
