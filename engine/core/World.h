#pragma once
// The World owns the node tree and runs the frame loop. One frame (Step):
//   1. Start for components that became active and enabled since the last frame
//   2. physics steps of fixedDeltaTime from an accumulator of scaled time: FixedUpdate, contacts
//   3. queued pointer and key events: press, drag, release, click, back key
//   4. Update, then due delayed calls and coroutine waits, then LateUpdate
//   5. end-of-frame coroutines, then deferred destroys and a pending scene load
//   6. Start for what this frame created, so it is drawn already set up
// Node and component lists are walked by index, so anything added mid-phase waits for the next.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

namespace engine {

class Physics;
class Input;
class Widget;
class BoxCollider;

// What the camera shows: world y from -1 to +1 over the viewport's height, x centred.
struct Viewport {
    float width = 1920;
    float height = 1080;
    float unitsPerPixel() const { return 2.0f / height; }
    Vec2 ScreenToWorld(Vec2 px) const {
        return {(px.x - width * 0.5f) * unitsPerPixel(), (height * 0.5f - px.y) * unitsPerPixel()};
    }
    Vec2 WorldToScreen(Vec2 w) const {
        return {w.x / unitsPerPixel() + width * 0.5f, height * 0.5f - w.y / unitsPerPixel()};
    }
};

// Widgets are sized in design pixels of a 1080-tall frame: 540 design pixels make one world unit.
constexpr float kDesignHeight = 1080.0f;
constexpr float kWorldPerDesignPixel = 2.0f / kDesignHeight;

// One shown widget in draw order, with its world transform and accumulated opacity. A widget
// under a clip area is drawn only inside `clip` (world units).
struct DrawItem {
    const Widget* widget = nullptr;
    Affine transform;
    float opacity = 1;
    bool clipped = false;
    Rect clip;
};

class World {
public:
    explicit World(const Services& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Services& services() const { return services_; }
    Logger& log() const { return *services_.log; }

    // Nodes.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // The first shown node with the tag, all shown nodes with it (tree order).
    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;
    // A root by name, or a path "Root/Child/Grandchild".
    Node* Find(std::string_view path) const;
    // Depth-first over every node (shown or not), parents first.
    void ForEachNode(const std::function<void(Node&)>& visit) const;

    // Components.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = CastTo<T>(c); t && Usable(*c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = CastTo<T>(c); t && Usable(*c, includeInactive)) out.push_back(t);
        return out;
    }
    // By class name, in creation order; live components only (shown or not when includeInactive).
    std::vector<Component*> FindComponentsByTypeName(std::string_view typeName, bool includeInactive = true) const;
    // The first of them, or none.
    Component* FindComponentByTypeName(std::string_view typeName, bool includeInactive = true) const;

    // Services: the one object of a kind in this world (the navigation controller, the sound
    // manager, the ad manager). A component registers under its own class or an interface it
    // implements and is held by weak reference, so a destroyed one reads as none. One per kind:
    // a later registration replaces the earlier one.
    template <class T, class Impl>
    void RegisterService(Impl& service) {
        static_assert(std::is_base_of_v<T, Impl> && std::is_base_of_v<Object, Impl>);
        void* as = static_cast<T*>(&service);
        for (ServiceEntry& e : registry_)
            if (e.type == typeid(T)) {
                e = {typeid(T), Ref<Object>(static_cast<Object&>(service)), as};
                return;
            }
        registry_.push_back({typeid(T), Ref<Object>(static_cast<Object&>(service)), as});
    }
    template <class T>
    T* FindService() const {
        for (const ServiceEntry& e : registry_)
            if (e.type == typeid(T)) return e.owner ? static_cast<T*>(e.service) : nullptr;
        return nullptr;
    }
    // The registered T, else the first live T in the world, which is then registered.
    template <class T>
    T* LocateService(bool includeInactive = false) {
        if (T* registered = FindService<T>()) return registered;
        T* found = FindObjectOfType<T>(includeInactive);
        if (found) RegisterService<T>(*found);
        return found;
    }

    // World-owned state of one kind (plain data kept per run, such as which singletons refuse
    // lookups), made on first use and destroyed with the World.
    template <class T>
    T& State() {
        for (auto& [type, state] : states_)
            if (type == typeid(T)) return *static_cast<T*>(state.get());
        auto made = std::make_shared<T>();
        T& ref = *made;
        states_.emplace_back(typeid(T), std::move(made));
        return ref;
    }

    // Sends a named message to every component on a shown node that describes such a method.
    void Broadcast(std::string_view message, std::string_view argument = {});

    // Replaces every node not marked dontDestroyOnLoad with what build creates. Inside a frame it
    // takes effect at the end of that frame; outside, at once.
    void LoadScene(std::function<void(World&)> build);

    // The frame loop.
    void Step(double unscaledDeltaSeconds);
    // Application quit: OnApplicationQuit on every component, then the preference store is saved.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return *physics_; }
    Input& input() { return *input_; }
    Viewport viewport;

    // Shown widgets sorted by depth, ties in tree order: the draw order and the touch order.
    std::vector<DrawItem> CollectDrawList() const;
    // Highest widget depth on the node or its shown descendants (what a touch on it competes with).
    int TouchDepth(const Node& node) const;

    // Scene building: while a scope is open, new components wait for Awake/OnEnable until the
    // outermost scope closes, so the builder can fill their fields first (as a loaded scene would).
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world) : world_(world) { ++world_.constructionDepth_; }
        ~ConstructionScope() { world_.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
    };

    // Live colliders in creation order (shown or not), and a count that changes with the list and
    // whenever a node changes parent (what groups colliders by parent keeps to).
    const std::vector<BoxCollider*>& colliders() const { return colliders_; }
    std::uint64_t collidersVersion() const { return collidersVersion_; }

    // Engine internals.
    void Register(Component& component);
    void NotifyActiveChanged(Node& node, bool wasActive);
    void Activate(Component& c);    // Awake once, then OnEnable when enabled on a shown node
    void Deactivate(Component& c);  // OnDisable when OnEnable had been delivered
    // Always deferred: to the end of the current frame, or of the next one when called between
    // frames (scene loads flush their own). Until then the object reads as destroyed to lookups.
    void DestroyLater(Node& node);
    void DestroyLater(Component& component);
    void FlushPendingDestroys() { FlushDestroys(); }
    bool inFrame() const { return inFrame_; }

private:
    friend class Node;
    static bool Usable(const Component& c, bool includeInactive);
    void RunStarts();
    void FlushDestroys();
    void DestroyNow(Node& node);
    void DestroyComponentNow(Component& component);
    // Calls f on the started, active and enabled components of a list, in creation order; those
    // whose base entry point ran (`skips`) leave the list afterwards.
    template <class F>
    void ForEachComponent(std::vector<Component*>& list, bool Component::*skips, F&& f);

    void EndConstruction();
    void DoLoadScene(const std::function<void(World&)>& build);

    struct ServiceEntry {
        std::type_index type;
        Ref<Object> owner;
        void* service;  // the owner as the registered kind; read only while the owner lives
    };

    Services services_;
    std::vector<ServiceEntry> registry_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
    std::vector<BoxCollider*> colliders_;
    std::vector<Component*> pendingActivation_;
    int constructionDepth_ = 0;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;  // creation order; compacted after destroys
    // Creation-order subsets of components_: not started yet, and the started that may take each
    // update.
    std::vector<Component*> unstarted_, fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Ref<Node>> pendingNodeDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::function<void(World&)> pendingScene_;
    Time time_;
    double fixedAccumulator_ = 0;
    Scheduler scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Input> input_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool compactPending_ = false;
    bool startsPending_ = false;  // a component may have become ready to start since the last pass
    std::uint64_t transformStamps_ = 0;
    std::uint64_t collidersVersion_ = 0;
    std::uint64_t componentsMade_ =
        0;  // the last creation order given  // the last stamp a node's cached placement was given
};

}  // namespace engine
